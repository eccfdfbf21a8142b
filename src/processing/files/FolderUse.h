#pragma once

#include <memory>

class DocumentsFolder;

// Who still needs the files of the documents folder (a save to the library or a share still
// reading them), so that emptying the folder once the user has left the parts waits until
// nothing does. Main thread only, except that a hold may be let go on any thread.
class FolderUse
{
public:
    // Needs the folder's files while any copy of it lives.
    using Hold = std::shared_ptr<void>;

    explicit FolderUse(const DocumentsFolder &folder);

    Hold hold();
    bool isHeld() const;
    // Empties the folder now, or as soon as the last hold goes.
    void emptyWhenUnused();
    // The folder was emptied for a new video: an emptying still waiting must not remove what
    // comes into it now.
    void forgetEmptying();

private:
    struct State
    {
        const DocumentsFolder &folder;
        int holds = 0;
        bool emptyingWaits = false;
        void release();
    };
    std::shared_ptr<State> m_state;
};
