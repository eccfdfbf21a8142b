/*
 * Counts the holds on the documents folder and puts off emptying it until the count is back at
 * zero. A hold's deleter posts the release to the main thread, so the count needs no lock. It
 * keeps only a weak reference to the state, so a hold may outlive this object and then releases
 * nothing.
 */
#include "processing/files/FolderUse.h"

#include "base/MainThread.h"
#include "processing/ProcessingLog.h"
#include "processing/files/DocumentsFolder.h"

// Only a reference to the folder is stored, so the folder must outlive the state.
FolderUse::FolderUse(const DocumentsFolder &folder)
    : m_state(std::make_shared<State>(State{folder}))
{
}

FolderUse::Hold FolderUse::hold()
{
    // The hold points to nothing, so it tests as false even while it counts; its deleter runs all
    // the same when the last copy goes.
    ++m_state->holds;
    // Let go wherever the last copy goes (a worker's finished task, say); counted on the main thread.
    return Hold(nullptr, [state = std::weak_ptr<State>(m_state)](void *) {
        base::postToMainThread([state] {
            if (const auto alive = state.lock())
                alive->release();
        });
    });
}

bool FolderUse::isHeld() const
{
    return m_state->holds > 0;
}

void FolderUse::emptyWhenUnused()
{
    if (isHeld()) {
        qCInfo(lcProcessing) << "the documents folder is emptied once its files are no longer in use";
        m_state->emptyingWaits = true;
        return;
    }
    m_state->folder.removeAllFiles();
}

void FolderUse::forgetEmptying()
{
    m_state->emptyingWaits = false;
}

void FolderUse::State::release()
{
    if (--holds > 0 || !emptyingWaits)
        return;
    emptyingWaits = false;
    folder.removeAllFiles();
}
