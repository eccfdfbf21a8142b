#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the input as a file, and a quiet process.
namespace fuzz {

// The fuzzer's input as a file on no disk: one memory-backed file, rewritten for each input and
// named by a path that every reader opens as an ordinary local file.
class InputFile
{
public:
    InputFile();
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // Replaces the file's bytes; false when the file cannot hold them.
    bool write(const uint8_t *data, std::size_t size);
    int descriptor() const { return m_descriptor; }
    QString path() const;

private:
    int m_descriptor = -1;
};

// Silences Qt's and FFmpeg's logs: every damaged input is logged, and printing costs more than
// the parsing measured.
void silenceLogs();

// The target's one input file, made on first use with the logs silenced.
InputFile *sharedInput();

} // namespace fuzz
