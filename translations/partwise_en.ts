<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Alert</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CameraPermission</name>
    <message>
        <source>Camera access is required to make full use of this app.</source>
        <translation>Camera access is required to make full use of this app.</translation>
    </message>
    <message>
        <source>Microphone access is required to make full use of this app.</source>
        <translation>Microphone access is required to make full use of this app.</translation>
    </message>
</context>
<context>
    <name>ChoiceSheet</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ConversionProgressContent</name>
    <message>
        <source>Converting…</source>
        <translation>Converting…</translation>
    </message>
</context>
<context>
    <name>CrossPromoApps</name>
    <message>
        <source>Open in the store</source>
        <translation>Open in the store</translation>
    </message>
</context>
<context>
    <name>CustomTimeSheet</name>
    <message>
        <source>Custom Time Dialog</source>
        <translation>Custom Length</translation>
    </message>
    <message>
        <source>Choose split duration</source>
        <translation>Choose split duration</translation>
    </message>
    <message>
        <source>  Select Time</source>
        <translation>  Select Time</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Go</translation>
    </message>
</context>
<context>
    <name>DocumentsFolder</name>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
</context>
<context>
    <name>ExportQuality</name>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>1080p</source>
        <translation>1080p</translation>
    </message>
    <message>
        <source>720p</source>
        <translation>720p</translation>
    </message>
    <message>
        <source>540p</source>
        <translation>540p</translation>
    </message>
</context>
<context>
    <name>FreedesktopNotifications</name>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>CUT TO FIT YOUR STORY</source>
        <translation>CUT TO FIT YOUR STORY</translation>
    </message>
</context>
<context>
    <name>HomeViewModel</name>
    <message>
        <source>Parts of up to %1</source>
        <translation>Parts of up to %1</translation>
    </message>
    <message>
        <source>Parts of a length you choose</source>
        <translation>Parts of a length you choose</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Get Started</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Introduction</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>OnboardingViewModel</name>
    <message>
        <source>Split Any Video</source>
        <translation>Split Any Video</translation>
    </message>
    <message>
        <source>Turn long videos into perfectly sized clips in just a few taps.</source>
        <translation>Turn long videos into perfectly sized clips in just a few taps.</translation>
    </message>
    <message>
        <source>Made for Social</source>
        <translation>Made for Social</translation>
    </message>
    <message>
        <source>Ready-made lengths for WhatsApp, Instagram, Facebook, Snapchat &amp; Telegram.</source>
        <translation>Ready-made lengths for WhatsApp, Instagram, Facebook, Snapchat &amp; Telegram.</translation>
    </message>
    <message>
        <source>Your Rules</source>
        <translation>Your Rules</translation>
    </message>
    <message>
        <source>Prefer a custom length? Pick any duration and split your way.</source>
        <translation>Prefer a custom length? Pick any duration and split your way.</translation>
    </message>
    <message>
        <source>Share Instantly</source>
        <translation>Share Instantly</translation>
    </message>
    <message>
        <source>Export your clips and post them anywhere with a single tap.</source>
        <translation>Export your clips and post them anywhere with a single tap.</translation>
    </message>
</context>
<context>
    <name>PartPlanning</name>
    <message>
        <source>%1s</source>
        <translation>%1s</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 minute</translation>
    </message>
    <message numerus="yes">
        <source>%1 minutes</source>
        <translation>
            <numerusform>%1 minute</numerusform>
            <numerusform>%1 minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1m</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 second</translation>
    </message>
    <message numerus="yes">
        <source>%1 seconds</source>
        <translation>
            <numerusform>%1 second</numerusform>
            <numerusform>%1 seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>Zero KB</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 byte</translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes</source>
        <translation>
            <numerusform>%1 byte</numerusform>
            <numerusform>%1 bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 TB</translation>
    </message>
    <message>
        <source>%1 PB</source>
        <translation>%1 PB</translation>
    </message>
    <message>
        <source>%1 EB</source>
        <translation>%1 EB</translation>
    </message>
</context>
<context>
    <name>PlayButton</name>
    <message>
        <source>Play video</source>
        <translation>Play video</translation>
    </message>
</context>
<context>
    <name>ProcessingOverlay</name>
    <message>
        <source>Converting…</source>
        <translation>Converting…</translation>
    </message>
    <message>
        <source>Processing…</source>
        <translation>Processing…</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QualityDialog</name>
    <message>
        <source>Choose Quality</source>
        <translation>Choose Quality</translation>
    </message>
    <message>
        <source>Keep each part under</source>
        <translation>Keep each part under</translation>
    </message>
    <message>
        <source>For example 10 MB</source>
        <translation>For example 10 MB</translation>
    </message>
    <message>
        <source>Largest size of a part</source>
        <translation>Largest size of a part</translation>
    </message>
    <message>
        <source>Cut at a pause</source>
        <translation>Cut at a pause</translation>
    </message>
    <message>
        <source>Cut at keyframes</source>
        <translation>Cut at keyframes</translation>
    </message>
</context>
<context>
    <name>ReportingPartReverser</name>
    <message>
        <source>The reversal stopped</source>
        <translation>The reversal stopped</translation>
    </message>
    <message>
        <source>Reversed copy ready</source>
        <translation>Reversed copy ready</translation>
    </message>
    <message>
        <source>%1, reversed, is ready to play and share.</source>
        <translation>%1, reversed, is ready to play and share.</translation>
    </message>
</context>
<context>
    <name>ReportingSplitEngine</name>
    <message>
        <source>Parts ready</source>
        <translation>Parts ready</translation>
    </message>
    <message>
        <source>Your part is ready to save and share.</source>
        <translation>Your part is ready to save and share.</translation>
    </message>
    <message numerus="yes">
        <source>%n parts ready to save and share.</source>
        <translation>
            <numerusform>%n part ready to save and share.</numerusform>
            <numerusform>%n parts ready to save and share.</numerusform>
        </translation>
    </message>
    <message>
        <source>The split stopped</source>
        <translation>The split stopped</translation>
    </message>
</context>
<context>
    <name>ReversedVideoView</name>
    <message>
        <source>Reverse</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export Failed</translation>
    </message>
    <message>
        <source>Making the reversed copy</source>
        <translation>Making the reversed copy</translation>
    </message>
</context>
<context>
    <name>SeekBar</name>
    <message>
        <source>Playback position</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
</context>
<context>
    <name>SelectVideoView</name>
    <message>
        <source>Select Video</source>
        <translation>Select Video</translation>
    </message>
    <message>
        <source>Choose Your Video</source>
        <translation>Choose Your Video</translation>
    </message>
    <message>
        <source>Select from Photos or record a new video</source>
        <translation>Open a video file or record a new video</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Record a new video</source>
        <translation>Record a new video</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>Choose from your library</source>
        <translation>Choose from your files</translation>
    </message>
    <message>
        <source>Choose a Video</source>
        <translation>Choose a Video</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>Processing Failed</source>
        <translation>Processing Failed</translation>
    </message>
</context>
<context>
    <name>SelectVideoViewModel</name>
    <message>
        <source>Your video fits in a single part.</source>
        <translation>Your video fits in a single part.</translation>
    </message>
    <message numerus="yes">
        <source>Split into %n parts of up to %1 each.</source>
        <translation>
            <numerusform>Split into %n part of up to %1.</numerusform>
            <numerusform>Split into %n parts of up to %1 each.</numerusform>
        </translation>
    </message>
    <message>
        <source>All split videos will be prepared at this quality. Export will be ready immediately afterward.</source>
        <translation>All split videos will be prepared at this quality. Export will be ready immediately afterward.</translation>
    </message>
    <message>
        <source>Original (Preserve HDR/Dolby Vision)</source>
        <translation>Original (Preserve HDR/Dolby Vision)</translation>
    </message>
    <message>
        <source>Full HD (1080p)</source>
        <translation>Full HD (1080p)</translation>
    </message>
    <message>
        <source>HD (720p)</source>
        <translation>HD (720p)</translation>
    </message>
    <message>
        <source>Small (540p)</source>
        <translation>Small (540p)</translation>
    </message>
    <message>
        <source>Part %1 of %2</source>
        <translation>Part %1 of %2</translation>
    </message>
    <message>
        <source>You don&apos;t have camera</source>
        <translation>No camera was found.</translation>
    </message>
    <message numerus="yes">
        <source>%n videos, each split into parts of up to %1.</source>
        <translation>
            <numerusform>%n video, split into parts of up to %1.</numerusform>
            <numerusform>%n videos, each split into parts of up to %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Split into %n or more parts of up to %1, each under %2.</source>
        <translation>
            <numerusform>Split into %n or more parts of up to %1, each under %2.</numerusform>
            <numerusform>Split into %n or more parts of up to %1, each under %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>limit too small</source>
        <translation>limit too small</translation>
    </message>
    <message>
        <source>%1 parts ≤ %2</source>
        <translation>%1 parts ≤ %2</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>16 MB</source>
        <translation>16 MB</translation>
    </message>
    <message>
        <source>25 MB</source>
        <translation>25 MB</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Type a size such as 10 MB, 800 kB or 1 GB.</source>
        <translation>Type a size such as 10 MB, 800 kB or 1 GB.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Full HD</source>
        <translation>Full HD</translation>
    </message>
    <message>
        <source>HD</source>
        <translation>HD</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video. Choose a larger size.</source>
        <translation>Parts under %1 can&apos;t hold one second of this video. Choose a larger size.</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video at %2. Choose a larger size or another quality.</source>
        <translation>Parts under %1 can&apos;t hold one second of this video at %2. Choose a larger size or another quality.</translation>
    </message>
    <message>
        <source>Video %1 of %2</source>
        <translation>Video %1 of %2</translation>
    </message>
    <message>
        <source>Video %1 of %2 · Part %3 of %4</source>
        <translation>Video %1 of %2 · Part %3 of %4</translation>
    </message>
    <message>
        <source>Bitmap subtitles can&apos;t be kept in the parts.</source>
        <translation>Bitmap subtitles can&apos;t be kept in the parts.</translation>
    </message>
    <message>
        <source>Original: Plays exactly in apps that honour edit lists.</source>
        <translation>Original: Plays exactly in apps that honour edit lists.</translation>
    </message>
    <message>
        <source>about %1 parts ≤ %2</source>
        <translation>about %1 parts ≤ %2</translation>
    </message>
    <message>
        <source>Video %1 of %2 · Part %3 of about %4</source>
        <translation>Video %1 of %2 · Part %3 of about %4</translation>
    </message>
    <message>
        <source>Part %1 of about %2</source>
        <translation>Part %1 of about %2</translation>
    </message>
    <message>
        <source>Subtitles in an unknown format can&apos;t be kept in the parts.</source>
        <translation>Subtitles in an unknown format can&apos;t be kept in the parts.</translation>
    </message>
    <message>
        <source>Only the first video track is kept in the parts.</source>
        <translation>Only the first video track is kept in the parts.</translation>
    </message>
    <message>
        <source>Timecode and sensor data tracks can&apos;t be kept in the parts.</source>
        <translation>Timecode and sensor data tracks can&apos;t be kept in the parts.</translation>
    </message>
    <message>
        <source>Attached files (fonts, cover pictures) can&apos;t be kept in the parts.</source>
        <translation>Attached files (fonts, cover pictures) can&apos;t be kept in the parts.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GENERAL</translation>
    </message>
    <message>
        <source>LEGAL</source>
        <translation>LEGAL</translation>
    </message>
</context>
<context>
    <name>SettingsViewModel</name>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Suggestion / Issue</source>
        <translation>Suggestion / Issue</translation>
    </message>
    <message>
        <source>Rate App</source>
        <translation>Rate App</translation>
    </message>
    <message>
        <source>Share App</source>
        <translation>Share App</translation>
    </message>
    <message>
        <source>More Apps</source>
        <translation>More Apps</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Terms of Use</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>EULA</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>Version %1 (Build %2)</source>
        <translation>Version %1 (Build %2)</translation>
    </message>
</context>
<context>
    <name>ShareSheetController</name>
    <message>
        <source>Save to Folder…</source>
        <translation>Save to Folder…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Show in Folder</translation>
    </message>
    <message>
        <source>Save to Videos</source>
        <translation>Save to Videos</translation>
    </message>
</context>
<context>
    <name>ShareSheetView</name>
    <message>
        <source>Save to Folder</source>
        <translation>Save to Folder</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Working…</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>SplitPlatform</name>
    <message>
        <source>Whatsapp</source>
        <translation>WhatsApp</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>Facebook</translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation>Instagram</translation>
    </message>
    <message>
        <source>Snapchat</source>
        <translation>Snapchat</translation>
    </message>
    <message>
        <source>Telegram</source>
        <translation>Telegram</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
</context>
<context>
    <name>VideoPartRow</name>
    <message>
        <source>Reverse</source>
        <translation>Reverse</translation>
    </message>
</context>
<context>
    <name>VideoPartsView</name>
    <message>
        <source>Export Selected</source>
        <translation>Export Selected</translation>
    </message>
    <message>
        <source>Export All</source>
        <translation>Export All</translation>
    </message>
    <message>
        <source>All parts stay in order: Photos uses consecutive times, and shared files are numbered 001, 002, and so on.</source>
        <translation>All parts stay in order: the Videos folder gets consecutive times, and shared files are numbered 001, 002, and so on.</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <translation>Use Save to Videos to place exports in your Videos folder, in order.</translation>
    </message>
    <message>
        <source>Reversing…</source>
        <translation>Reversing…</translation>
    </message>
    <message>
        <source>Save to Photos</source>
        <translation>Save to Videos</translation>
    </message>
    <message>
        <source>Share Selected</source>
        <translation>Share Selected</translation>
    </message>
    <message>
        <source>Choose how to export all video parts.</source>
        <translation>Choose how to export all video parts.</translation>
    </message>
    <message>
        <source>Save All to Photos</source>
        <translation>Save All to Videos</translation>
    </message>
    <message>
        <source>Share All</source>
        <translation>Share All</translation>
    </message>
    <message>
        <source>Leave without saving?</source>
        <translation>Leave without saving?</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <comment>hint under the export buttons</comment>
        <translation>Export Selected or Export All, then Save to Videos, places the parts in your Videos folder, in order.</translation>
    </message>
</context>
<context>
    <name>VideoPartsViewModel</name>
    <message numerus="yes">
        <source>%n parts</source>
        <translation>
            <numerusform>%n part</numerusform>
            <numerusform>%n parts</numerusform>
        </translation>
    </message>
    <message>
        <source>Partwise</source>
        <translation>Partwise</translation>
    </message>
    <message>
        <source>Selected video was saved to Photos under Today.</source>
        <translation>Selected video was saved to the Videos folder.</translation>
    </message>
    <message>
        <source>Selected video exported.</source>
        <translation>Selected video exported.</translation>
    </message>
    <message>
        <source>All video parts were saved under Today in sequence.</source>
        <translation>All video parts were saved to the Videos folder in sequence.</translation>
    </message>
    <message>
        <source>All video parts were exported in sequence.</source>
        <translation>All video parts were exported in sequence.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export Failed</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 of %3</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <translation>%1, selected</translation>
    </message>
    <message>
        <source>Not Every Video Was Split</source>
        <translation>Not Every Video Was Split</translation>
    </message>
    <message>
        <source>The parts of %1 were saved.</source>
        <translation>The parts of %1 were saved.</translation>
    </message>
    <message>
        <source>%1 was not split: %2</source>
        <translation>%1 was not split: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n parts will be removed.</source>
        <translation>
            <numerusform>%n part will be removed.</numerusform>
            <numerusform>%n parts will be removed.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VideoPicker</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Record</translation>
    </message>
</context>
<context>
    <name>VideoPlayer</name>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
</context>
<context>
    <name>WelcomeView</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>LONG VIDEOS, STORY-SIZED</source>
        <translation>LONG VIDEOS, STORY-SIZED</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Get Started</translation>
    </message>
    <message>
        <source>Also from us</source>
        <translation>Also from us</translation>
    </message>
</context>
<context>
    <name>base::errors</name>
    <message>
        <source>The export was interrupted.</source>
        <translation>The export was interrupted.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>The operation was cancelled.</translation>
    </message>
    <message>
        <source>The video file could not be read.</source>
        <translation>The video file could not be read.</translation>
    </message>
    <message>
        <source>The file has no video track.</source>
        <translation>The file has no video track.</translation>
    </message>
    <message>
        <source>The video could not be decoded.</source>
        <translation>The video could not be decoded.</translation>
    </message>
    <message>
        <source>The video could not be converted.</source>
        <translation>The video could not be converted.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>The video could not be saved.</translation>
    </message>
    <message>
        <source>There is not enough free space to save the video.</source>
        <translation>There is not enough free space to save the video.</translation>
    </message>
    <message>
        <source>The video file could not be found.</source>
        <translation>The video file could not be found.</translation>
    </message>
    <message>
        <source>The video file is empty.</source>
        <translation>The video file is empty.</translation>
    </message>
    <message>
        <source>The file is not a video that can be read.</source>
        <translation>The file is not a video that can be read.</translation>
    </message>
    <message>
        <source>This kind of file is not supported. Choose a video recorded by a phone, a camera or a computer.</source>
        <translation>This kind of file is not supported. Choose a video recorded by a phone, a camera or a computer.</translation>
    </message>
    <message>
        <source>The video file is incomplete or damaged.</source>
        <translation>The video file is incomplete or damaged.</translation>
    </message>
    <message>
        <source>The video&apos;s format cannot be kept in the original quality. Choose 1080p, 720p or 540p to convert it.</source>
        <translation>The video&apos;s format cannot be kept in the original quality. Choose 1080p, 720p or 540p to convert it.</translation>
    </message>
    <message>
        <source>The time range lies outside the video.</source>
        <translation>The time range lies outside the video.</translation>
    </message>
    <message>
        <source>The video duration could not be read.</source>
        <translation>The video duration could not be read.</translation>
    </message>
    <message>
        <source>One or more video parts could not be found.</source>
        <translation>One or more video parts could not be found.</translation>
    </message>
    <message>
        <source>Photos access is required to save videos.</source>
        <translation>Access to the Videos folder is required to save videos.</translation>
    </message>
    <message>
        <source>The size limit is too small for one second of this video. Choose a larger size limit.</source>
        <translation>The size limit is too small for one second of this video. Choose a larger size limit.</translation>
    </message>
    <message>
        <source>The video could not be processed.</source>
        <translation>The video could not be processed.</translation>
    </message>
    <message>
        <source>The size limit is too small for the longest stretch from one keyframe to the next in this video, which the original quality cannot cut. Choose a larger size limit or 1080p, 720p or 540p.</source>
        <translation>The size limit is too small for the longest stretch from one keyframe to the next in this video, which the original quality cannot cut. Choose a larger size limit or 1080p, 720p or 540p.</translation>
    </message>
    <message>
        <source>Video should be greater than 1 second.</source>
        <translation>Video should be greater than 1 second.</translation>
    </message>
    <message>
        <source>Saving was stopped.</source>
        <translation>Saving was stopped.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>The folder %1 could not be created.</translation>
    </message>
    <message>
        <source>“%1” could not be copied to %2: %3</source>
        <translation>“%1” could not be copied to %2: %3</translation>
    </message>
    <message>
        <source>The creation date of “%1” could not be written: %2</source>
        <translation>The creation date of “%1” could not be written: %2</translation>
    </message>
    <message>
        <source>The date of “%1” could not be set: %2</source>
        <translation>The date of “%1” could not be set: %2</translation>
    </message>
    <message>
        <source>“%1” could not be added to %2.</source>
        <translation>“%1” could not be added to %2.</translation>
    </message>
    <message>
        <source>The videos could not be written to the disk in %1: %2</source>
        <translation>The videos could not be written to the disk in %1: %2</translation>
    </message>
    <message>
        <source>This cannot be shared that way.</source>
        <translation>This cannot be shared that way.</translation>
    </message>
    <message>
        <source>Choose a folder on this computer.</source>
        <translation>Choose a folder on this computer.</translation>
    </message>
    <message>
        <source>%1 could not be found.</source>
        <translation>%1 could not be found.</translation>
    </message>
    <message>
        <source>The clipboard could not take the files.</source>
        <translation>The clipboard could not take the files.</translation>
    </message>
    <message>
        <source>No application could open %1.</source>
        <translation>No application could open %1.</translation>
    </message>
    <message>
        <source>No file manager could show %1.</source>
        <translation>No file manager could show %1.</translation>
    </message>
    <message>
        <source>the file is gone.</source>
        <translation>the file is gone.</translation>
    </message>
    <message>
        <source>there is not enough free space.</source>
        <translation>there is not enough free space.</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>%1 could not be copied: %2</translation>
    </message>
    <message>
        <source>Nothing was saved to %1. %2</source>
        <translation>Nothing was saved to %1. %2</translation>
    </message>
    <message>
        <source>%1 of %2 files were saved to %3: %4. %5</source>
        <translation>%1 of %2 files were saved to %3: %4. %5</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Try &apos;partwise-cli %1 --help&apos;.
</source>
        <translation>Try &apos;partwise-cli %1 --help&apos;.
</translation>
    </message>
    <message>
        <source>missing input file</source>
        <translation>missing input file</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Usage: partwise-cli &lt;command&gt; [options]

Commands:
  split INPUT      cut a video into numbered parts of at most N seconds
  probe INPUT      show a video&apos;s duration, size, streams and planned parts
  thumbnail INPUT  write the frame at a time as a PNG image
  reverse INPUT    write a copy that plays backwards
  save FILE...     add videos to the video library in order

Run &apos;partwise-cli &lt;command&gt; --help&apos; for the options of a command.
</source>
        <translation>Usage: partwise-cli &lt;command&gt; [options]

Commands:
  split INPUT      cut a video into numbered parts of at most N seconds
  probe INPUT      show a video&apos;s duration, size, streams and planned parts
  thumbnail INPUT  write the frame at a time as a PNG image
  reverse INPUT    write a copy that plays backwards
  save FILE...     add videos to the video library in order

Run &apos;partwise-cli &lt;command&gt; --help&apos; for the options of a command.
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unknown command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Shows what INPUT holds and how it would be split.</source>
        <translation>Shows what INPUT holds and how it would be split.</translation>
    </message>
    <message>
        <source>The video to look at.</source>
        <translation>The video to look at.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60).</source>
        <translation>Part length in seconds, at least 1 (default 60).</translation>
    </message>
    <message>
        <source>Print the result as JSON on stdout.</source>
        <translation>Print the result as JSON on stdout.</translation>
    </message>
    <message>
        <source>--seconds needs a number of at least 1, not &apos;%1&apos;</source>
        <translation>--seconds needs a number of at least 1, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>File:      %1
</source>
        <translation>File:      %1
</translation>
    </message>
    <message>
        <source>Duration:  %1 s (%2)
</source>
        <translation>Duration:  %1 s (%2)
</translation>
    </message>
    <message>
        <source>Size:      %1 (%2 bytes)
</source>
        <translation>Size:      %1 (%2 bytes)
</translation>
    </message>
    <message>
        <source>Rotation:  %1°
</source>
        <translation>Rotation:  %1°
</translation>
    </message>
    <message>
        <source>HDR:       %1%2
</source>
        <translation>HDR:       %1%2
</translation>
    </message>
    <message>
        <source> (Dolby Vision)</source>
        <translation> (Dolby Vision)</translation>
    </message>
    <message>
        <source>Streams:
</source>
        <translation>Streams:
</translation>
    </message>
    <message>
        <source>Parts of %1: %2
</source>
        <translation>Parts of %1: %2
</translation>
    </message>
    <message>
        <source>Part %1/%2 </source>
        <translation>Part %1/%2 </translation>
    </message>
    <message>
        <source>%1%  %2 left</source>
        <translation>%1%  %2 left</translation>
    </message>
    <message>
        <source>Writes a copy of INPUT that plays backwards, sound included.</source>
        <translation>Writes a copy of INPUT that plays backwards, sound included.</translation>
    </message>
    <message>
        <source>The video.</source>
        <translation>The video.</translation>
    </message>
    <message>
        <source>The file to write (.m4v).</source>
        <translation>The file to write (.m4v).</translation>
    </message>
    <message>
        <source>--output FILE.m4v is required</source>
        <translation>--output FILE.m4v is required</translation>
    </message>
    <message>
        <source>--output must name an .m4v file</source>
        <translation>--output must name an .m4v file</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1: the output would replace its own input</source>
        <translation>%1: the output would replace its own input</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: no such folder</translation>
    </message>
    <message>
        <source>Adds the videos to the video library in the order given, dated one after another so that they sort in that order, ending now. All or nothing: on failure no video is added. Existing files are never replaced.</source>
        <translation>Adds the videos to the video library in the order given, dated one after another so that they sort in that order, ending now. All or nothing: on failure no video is added. Existing files are never replaced.</translation>
    </message>
    <message>
        <source>The videos, first one first.</source>
        <translation>The videos, first one first.</translation>
    </message>
    <message>
        <source>The library folder (default: %1).</source>
        <translation>The library folder (default: %1).</translation>
    </message>
    <message>
        <source>Print {&quot;library&quot;, &quot;files&quot;} as JSON on stdout.</source>
        <translation>Print {&quot;library&quot;, &quot;files&quot;} as JSON on stdout.</translation>
    </message>
    <message>
        <source>%1 would be overwritten by its own part; move it or choose another --output folder</source>
        <translation>%1 would be overwritten by its own part; move it or choose another --output folder</translation>
    </message>
    <message>
        <source>%1 already exists; use --force to replace existing part files</source>
        <translation>%1 already exists; use --force to replace existing part files</translation>
    </message>
    <message>
        <source>cannot create the output folder %1</source>
        <translation>cannot create the output folder %1</translation>
    </message>
    <message>
        <source>Cuts INPUT into consecutive parts of at most the part length (and size), written as &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... into the output folder. With several inputs, each video&apos;s parts go into a folder of their own inside it, named after the video; a video that fails does not stop the others, and the exit status is 0 only when all succeeded.</source>
        <translation>Cuts INPUT into consecutive parts of at most the part length (and size), written as &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... into the output folder. With several inputs, each video&apos;s parts go into a folder of their own inside it, named after the video; a video that fails does not stop the others, and the exit status is 0 only when all succeeded.</translation>
    </message>
    <message>
        <source>The videos to split, one or more.</source>
        <translation>The videos to split, one or more.</translation>
    </message>
    <message>
        <source>Use the part length of a target: whatsapp, facebook, instagram, snapchat or telegram.</source>
        <translation>Use the part length of a target: whatsapp, facebook, instagram, snapchat or telegram.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60; wins over --platform).</source>
        <translation>Part length in seconds, at least 1 (default 60; wins over --platform).</translation>
    </message>
    <message>
        <source>Largest size of a part as written, with k, M or G in powers of 1000 (16M = 16000000 bytes); a part ends early where the next frame would pass it (default: no limit).</source>
        <translation>Largest size of a part as written, with k, M or G in powers of 1000 (16M = 16000000 bytes); a part ends early where the next frame would pass it (default: no limit).</translation>
    </message>
    <message>
        <source>original (streams copied, nothing re-encoded), 1080p, 720p or 540p (default original).</source>
        <translation>original (streams copied, nothing re-encoded), 1080p, 720p or 540p (default original).</translation>
    </message>
    <message>
        <source>Folder for the part files (default: the current folder).</source>
        <translation>Folder for the part files (default: the current folder).</translation>
    </message>
    <message>
        <source>Replace existing part files.</source>
        <translation>Replace existing part files.</translation>
    </message>
    <message>
        <source>unknown platform &apos;%1&apos;</source>
        <translation>unknown platform &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max-size needs a size such as 16M, 25M or 800k, not &apos;%1&apos;</source>
        <translation>--max-size needs a size such as 16M, 25M or 800k, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown quality &apos;%1&apos;</source>
        <translation>unknown quality &apos;%1&apos;</translation>
    </message>
    <message>
        <source>note: the sound of %1 was converted to AAC, as MP4 files cannot hold its format; the pictures are copied as they are</source>
        <translation>note: the sound of %1 was converted to AAC, as MP4 files cannot hold its format; the pictures are copied as they are</translation>
    </message>
    <message>
        <source>Writes the frame of INPUT shown at a time as an image.</source>
        <translation>Writes the frame of INPUT shown at a time as an image.</translation>
    </message>
    <message>
        <source>Time in seconds (default 0).</source>
        <translation>Time in seconds (default 0).</translation>
    </message>
    <message>
        <source>Largest size of the image, e.g. 320x320 (default: the video&apos;s).</source>
        <translation>Largest size of the image, e.g. 320x320 (default: the video&apos;s).</translation>
    </message>
    <message>
        <source>The image file to write (PNG).</source>
        <translation>The image file to write (PNG).</translation>
    </message>
    <message>
        <source>--at needs a number of seconds, not &apos;%1&apos;</source>
        <translation>--at needs a number of seconds, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max needs a size like 320x320, not &apos;%1&apos;</source>
        <translation>--max needs a size like 320x320, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--output FILE.png is required</source>
        <translation>--output FILE.png is required</translation>
    </message>
    <message>
        <source>%1: no image could be read at %2 s</source>
        <translation>%1: no image could be read at %2 s</translation>
    </message>
    <message>
        <source>bitmap subtitles, which MP4 cannot hold</source>
        <translation>bitmap subtitles, which MP4 cannot hold</translation>
    </message>
    <message>
        <source>subtitles in a format that cannot be read</source>
        <translation>subtitles in a format that cannot be read</translation>
    </message>
    <message>
        <source>a further video track: a part has one</source>
        <translation>a further video track: a part has one</translation>
    </message>
    <message>
        <source>a data track (timecode, telemetry)</source>
        <translation>a data track (timecode, telemetry)</translation>
    </message>
    <message>
        <source>an attached file or picture</source>
        <translation>an attached file or picture</translation>
    </message>
    <message>
        <source>Not kept in the parts:
</source>
        <translation>Not kept in the parts:
</translation>
    </message>
    <message>
        <source>note: the parts of %1 do not keep:
%2</source>
        <translation>note: the parts of %1 do not keep:
%2</translation>
    </message>
    <message>
        <source>length: cut where the part length (or size) ends; pause: move each cut back, by at most a quarter of the part length and 15 s, to the quietest moment of the sound; keyframe: at the original quality, end each part just before the last keyframe it reaches, so that nothing is re-encoded (default length).</source>
        <translation>length: cut where the part length (or size) ends; pause: move each cut back, by at most a quarter of the part length and 15 s, to the quietest moment of the sound; keyframe: at the original quality, end each part just before the last keyframe it reaches, so that nothing is re-encoded (default length).</translation>
    </message>
    <message>
        <source>--cut-at is length, pause or keyframe, not &apos;%1&apos;</source>
        <translation>--cut-at is length, pause or keyframe, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Original:  %1
</source>
        <translation>Original:  %1
</translation>
    </message>
    <message>
        <source>Plays exactly in apps that honour edit lists</source>
        <translation>Plays exactly in apps that honour edit lists</translation>
    </message>
    <message>
        <source>Plays exactly in every player</source>
        <translation>Plays exactly in every player</translation>
    </message>
    <message>
        <source>Print {&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} as JSON on stdout; with several inputs {&quot;videos&quot;: [one such object with &quot;input&quot; and &quot;folder&quot;, or {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</source>
        <translation>Print {&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} as JSON on stdout; with several inputs {&quot;videos&quot;: [one such object with &quot;input&quot; and &quot;folder&quot;, or {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</translation>
    </message>
    <message>
        <source>note: the parts of %1 play exactly in apps that honour edit lists: the frames before each part&apos;s first keyframe could not be re-encoded to match, and are hidden by its edit list</source>
        <translation>note: the parts of %1 play exactly in apps that honour edit lists: the frames before each part&apos;s first keyframe could not be re-encoded to match, and are hidden by its edit list</translation>
    </message>
    <message>
        <source>Part %1/~%2 </source>
        <translation>Part %1/~%2 </translation>
    </message>
</context>
</TS>
