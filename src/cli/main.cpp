#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "usage: partwise-cli <split|probe|thumbnail|reverse> ...\n";
    return 2;
}
