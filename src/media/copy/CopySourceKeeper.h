#pragma once

#include <QtGlobal>

#include <memory>
#include <mutex>

namespace media {

class CopySource;

// Keeps the source one copy has finished with for the next copy of the same file: a split copies
// one range after another from one file, and opening an hour of MP4 means building an index of
// every sample. Owned by whoever runs the copies (the export session factory) and lent to the read
// of the duration that comes before them. Whoever opens the file next takes the source out alone.
// Made with std::make_shared: the timer that closes an unused source holds it weakly.
class CopySourceKeeper : public std::enable_shared_from_this<CopySourceKeeper>
{
public:
    CopySourceKeeper();
    ~CopySourceKeeper();
    CopySourceKeeper(const CopySourceKeeper &) = delete;
    CopySourceKeeper &operator=(const CopySourceKeeper &) = delete;

    // Keeps `source` in place of any source kept before; it is closed after a few seconds unused.
    void keep(std::unique_ptr<CopySource> source);
    // The kept source, if any, for the caller alone (CopySource::open() checks it reads the file).
    std::unique_ptr<CopySource> take();
    // Closes the kept source, if any.
    void release();

private:
    std::mutex m_mutex;
    std::unique_ptr<CopySource> m_source;
    quint64 m_generation = 0;   // counts the sources kept, so a late expiry spares a newer one
};

} // namespace media
