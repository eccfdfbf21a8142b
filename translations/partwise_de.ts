<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Alert</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Für alle Funktionen dieser App wird Zugriff auf die Kamera benötigt.</translation>
    </message>
    <message>
        <source>Microphone access is required to make full use of this app.</source>
        <translation>Für alle Funktionen dieser App wird Zugriff auf das Mikrofon benötigt.</translation>
    </message>
</context>
<context>
    <name>ChoiceSheet</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ConversionProgressContent</name>
    <message>
        <source>Converting…</source>
        <translation>Wird konvertiert …</translation>
    </message>
</context>
<context>
    <name>CrossPromoApps</name>
    <message>
        <source>Open in the store</source>
        <translation>Im Store öffnen</translation>
    </message>
</context>
<context>
    <name>CustomTimeSheet</name>
    <message>
        <source>Custom Time Dialog</source>
        <translation>Eigene Länge</translation>
    </message>
    <message>
        <source>Choose split duration</source>
        <translation>Länge der Teile wählen</translation>
    </message>
    <message>
        <source>  Select Time</source>
        <translation>  Zeit wählen</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Los</translation>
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
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>CUT TO FIT YOUR STORY</source>
        <translation>PASSEND GESCHNITTEN FÜR DEINE STORY</translation>
    </message>
</context>
<context>
    <name>HomeViewModel</name>
    <message>
        <source>Parts of up to %1</source>
        <translation>Teile von bis zu %1</translation>
    </message>
    <message>
        <source>Parts of a length you choose</source>
        <translation>Teile in einer Länge deiner Wahl</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Einführung</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>OnboardingViewModel</name>
    <message>
        <source>Split Any Video</source>
        <translation>Jedes Video aufteilen</translation>
    </message>
    <message>
        <source>Turn long videos into perfectly sized clips in just a few taps.</source>
        <translation>Mach aus langen Videos mit wenigen Klicks Clips in genau der richtigen Länge.</translation>
    </message>
    <message>
        <source>Made for Social</source>
        <translation>Gemacht für Social Media</translation>
    </message>
    <message>
        <source>Ready-made lengths for WhatsApp, Instagram, Facebook, Snapchat &amp; Telegram.</source>
        <translation>Fertige Längen für WhatsApp, Instagram, Facebook, Snapchat und Telegram.</translation>
    </message>
    <message>
        <source>Your Rules</source>
        <translation>Deine Regeln</translation>
    </message>
    <message>
        <source>Prefer a custom length? Pick any duration and split your way.</source>
        <translation>Lieber eine eigene Länge? Wähle eine beliebige Dauer und teile nach deinen Wünschen auf.</translation>
    </message>
    <message>
        <source>Share Instantly</source>
        <translation>Sofort teilen</translation>
    </message>
    <message>
        <source>Export your clips and post them anywhere with a single tap.</source>
        <translation>Exportiere deine Clips und poste sie überall mit einem einzigen Klick.</translation>
    </message>
</context>
<context>
    <name>PartPlanning</name>
    <message>
        <source>%1s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>1 minute</source>
        <translation>1 Minute</translation>
    </message>
    <message numerus="yes">
        <source>%1 minutes</source>
        <translation>
            <numerusform>%1 Minute</numerusform>
            <numerusform>%1 Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message numerus="yes">
        <source>%1 seconds</source>
        <translation>
            <numerusform>%1 Sekunde</numerusform>
            <numerusform>%1 Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>Null KB</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 Byte</translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes</source>
        <translation>
            <numerusform>%1 Byte</numerusform>
            <numerusform>%1 Byte</numerusform>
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
        <translation>Video abspielen</translation>
    </message>
</context>
<context>
    <name>ProcessingOverlay</name>
    <message>
        <source>Converting…</source>
        <translation>Wird konvertiert …</translation>
    </message>
    <message>
        <source>Processing…</source>
        <translation>Wird verarbeitet …</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QualityDialog</name>
    <message>
        <source>Choose Quality</source>
        <translation>Qualität wählen</translation>
    </message>
    <message>
        <source>Keep each part under</source>
        <translation>Höchstgröße je Teil</translation>
    </message>
    <message>
        <source>For example 10 MB</source>
        <translation>Zum Beispiel 10 MB</translation>
    </message>
    <message>
        <source>Largest size of a part</source>
        <translation>Höchstgröße eines Teils</translation>
    </message>
    <message>
        <source>Cut at a pause</source>
        <translation>Bei Pausen schneiden</translation>
    </message>
    <message>
        <source>Cut at keyframes</source>
        <translation>Bei Schlüsselbildern schneiden</translation>
    </message>
</context>
<context>
    <name>ReportingPartReverser</name>
    <message>
        <source>The reversal stopped</source>
        <translation>Das Umkehren wurde beendet</translation>
    </message>
    <message>
        <source>Reversed copy ready</source>
        <translation>Umgekehrte Kopie fertig</translation>
    </message>
    <message>
        <source>%1, reversed, is ready to play and share.</source>
        <translation>%1 ist umgekehrt und bereit zum Abspielen und Teilen.</translation>
    </message>
</context>
<context>
    <name>ReportingSplitEngine</name>
    <message>
        <source>Parts ready</source>
        <translation>Teile fertig</translation>
    </message>
    <message>
        <source>Your part is ready to save and share.</source>
        <translation>Dein Teil ist bereit zum Speichern und Teilen.</translation>
    </message>
    <message numerus="yes">
        <source>%n parts ready to save and share.</source>
        <translation>
            <numerusform>%n Teil ist bereit zum Speichern und Teilen.</numerusform>
            <numerusform>%n Teile sind bereit zum Speichern und Teilen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The split stopped</source>
        <translation>Das Aufteilen wurde beendet</translation>
    </message>
</context>
<context>
    <name>ReversedVideoView</name>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>Making the reversed copy</source>
        <translation>Umgekehrte Kopie wird erstellt</translation>
    </message>
</context>
<context>
    <name>SeekBar</name>
    <message>
        <source>Playback position</source>
        <translation>Wiedergabeposition</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>SelectVideoView</name>
    <message>
        <source>Select Video</source>
        <translation>Video auswählen</translation>
    </message>
    <message>
        <source>Choose Your Video</source>
        <translation>Wähle dein Video</translation>
    </message>
    <message>
        <source>Select from Photos or record a new video</source>
        <translation>Öffne eine Videodatei oder nimm ein neues Video auf</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Record a new video</source>
        <translation>Neues Video aufnehmen</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Choose from your library</source>
        <translation>Aus deinen Dateien wählen</translation>
    </message>
    <message>
        <source>Choose a Video</source>
        <translation>Video auswählen</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
    <message>
        <source>Processing Failed</source>
        <translation>Verarbeitung fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>SelectVideoViewModel</name>
    <message>
        <source>Your video fits in a single part.</source>
        <translation>Dein Video passt in einen einzigen Teil.</translation>
    </message>
    <message numerus="yes">
        <source>Split into %n parts of up to %1 each.</source>
        <translation>
            <numerusform>Aufteilen in %n Teil von bis zu %1.</numerusform>
            <numerusform>Aufteilen in %n Teile von je bis zu %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>All split videos will be prepared at this quality. Export will be ready immediately afterward.</source>
        <translation>Alle Teile werden in dieser Qualität erstellt. Danach kannst du sie sofort exportieren.</translation>
    </message>
    <message>
        <source>Original (Preserve HDR/Dolby Vision)</source>
        <translation>Original (HDR/Dolby Vision erhalten)</translation>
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
        <translation>Klein (540p)</translation>
    </message>
    <message>
        <source>Part %1 of %2</source>
        <translation>Teil %1 von %2</translation>
    </message>
    <message>
        <source>You don&apos;t have camera</source>
        <translation>Es wurde keine Kamera gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>%n videos, each split into parts of up to %1.</source>
        <translation>
            <numerusform>%n Video, aufgeteilt in Teile von bis zu %1.</numerusform>
            <numerusform>%n Videos, jedes aufgeteilt in Teile von bis zu %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Split into %n or more parts of up to %1, each under %2.</source>
        <translation>
            <numerusform>Aufteilen in %n oder mehr Teile von bis zu %1, jeweils unter %2.</numerusform>
            <numerusform>Aufteilen in %n oder mehr Teile von bis zu %1, jeweils unter %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>limit too small</source>
        <translation>Grenze zu klein</translation>
    </message>
    <message>
        <source>%1 parts ≤ %2</source>
        <translation>%1 Teile ≤ %2</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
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
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Type a size such as 10 MB, 800 kB or 1 GB.</source>
        <translation>Gib eine Größe wie 10 MB, 800 kB oder 1 GB ein.</translation>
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
        <translation>Klein</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video. Choose a larger size.</source>
        <translation>Teile unter %1 fassen nicht einmal eine Sekunde dieses Videos. Wähle eine höhere Grenze.</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video at %2. Choose a larger size or another quality.</source>
        <translation>Teile unter %1 fassen in der Qualität %2 nicht einmal eine Sekunde dieses Videos. Wähle eine höhere Grenze oder eine andere Qualität.</translation>
    </message>
    <message>
        <source>Video %1 of %2</source>
        <translation>Video %1 von %2</translation>
    </message>
    <message>
        <source>Video %1 of %2 · Part %3 of %4</source>
        <translation>Video %1 von %2 · Teil %3 von %4</translation>
    </message>
    <message>
        <source>Bitmap subtitles can&apos;t be kept in the parts.</source>
        <translation>Bitmap-Untertitel können in den Teilen nicht erhalten bleiben.</translation>
    </message>
    <message>
        <source>Original: Plays exactly in apps that honour edit lists.</source>
        <translation>Original: Wird nur in Apps, die Schnittlisten beachten, genau abgespielt.</translation>
    </message>
    <message>
        <source>about %1 parts ≤ %2</source>
        <translation>etwa %1 Teile ≤ %2</translation>
    </message>
    <message>
        <source>Video %1 of %2 · Part %3 of about %4</source>
        <translation>Video %1 von %2 · Teil %3 von etwa %4</translation>
    </message>
    <message>
        <source>Part %1 of about %2</source>
        <translation>Teil %1 von etwa %2</translation>
    </message>
    <message>
        <source>Subtitles in an unknown format can&apos;t be kept in the parts.</source>
        <translation>Untertitel in einem unbekannten Format können in den Teilen nicht erhalten bleiben.</translation>
    </message>
    <message>
        <source>Only the first video track is kept in the parts.</source>
        <translation>In den Teilen bleibt nur die erste Videospur erhalten.</translation>
    </message>
    <message>
        <source>Timecode and sensor data tracks can&apos;t be kept in the parts.</source>
        <translation>Timecode- und Sensordatenspuren können in den Teilen nicht erhalten bleiben.</translation>
    </message>
    <message>
        <source>Attached files (fonts, cover pictures) can&apos;t be kept in the parts.</source>
        <translation>Angehängte Dateien (Schriften, Coverbilder) können in den Teilen nicht erhalten bleiben.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>ALLGEMEIN</translation>
    </message>
    <message>
        <source>LEGAL</source>
        <translation>RECHTLICHES</translation>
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
        <translation>Vorschlag / Problem</translation>
    </message>
    <message>
        <source>Rate App</source>
        <translation>App bewerten</translation>
    </message>
    <message>
        <source>Share App</source>
        <translation>App teilen</translation>
    </message>
    <message>
        <source>More Apps</source>
        <translation>Weitere Apps</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>EULA</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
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
        <translation>In Ordner speichern …</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>Save to Videos</source>
        <translation>In Videos speichern</translation>
    </message>
</context>
<context>
    <name>ShareSheetView</name>
    <message>
        <source>Save to Folder</source>
        <translation>In Ordner speichern</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Wird ausgeführt …</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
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
        <translation>Eigene</translation>
    </message>
</context>
<context>
    <name>VideoPartRow</name>
    <message>
        <source>Reverse</source>
        <translation>Umkehren</translation>
    </message>
</context>
<context>
    <name>VideoPartsView</name>
    <message>
        <source>Export Selected</source>
        <translation>Auswahl exportieren</translation>
    </message>
    <message>
        <source>Export All</source>
        <translation>Alle exportieren</translation>
    </message>
    <message>
        <source>All parts stay in order: Photos uses consecutive times, and shared files are numbered 001, 002, and so on.</source>
        <translation>Alle Teile bleiben in Reihenfolge: Im Ordner „Videos“ erhalten sie aufeinanderfolgende Zeiten, geteilte Dateien heißen 001, 002 usw.</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <translation>„In Videos speichern“ legt die Exporte der Reihe nach im Ordner „Videos“ ab.</translation>
    </message>
    <message>
        <source>Reversing…</source>
        <translation>Wird umgekehrt …</translation>
    </message>
    <message>
        <source>Save to Photos</source>
        <translation>In Videos speichern</translation>
    </message>
    <message>
        <source>Share Selected</source>
        <translation>Auswahl teilen</translation>
    </message>
    <message>
        <source>Choose how to export all video parts.</source>
        <translation>Wähle, wie alle Teile exportiert werden sollen.</translation>
    </message>
    <message>
        <source>Save All to Photos</source>
        <translation>Alle in Videos speichern</translation>
    </message>
    <message>
        <source>Share All</source>
        <translation>Alle teilen</translation>
    </message>
    <message>
        <source>Leave without saving?</source>
        <translation>Ohne Speichern verlassen?</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <comment>hint under the export buttons</comment>
        <translation>„Auswahl exportieren“ oder „Alle exportieren“, dann „In Videos speichern“: Die Teile liegen der Reihe nach im Ordner „Videos“.</translation>
    </message>
</context>
<context>
    <name>VideoPartsViewModel</name>
    <message numerus="yes">
        <source>%n parts</source>
        <translation>
            <numerusform>%n Teil</numerusform>
            <numerusform>%n Teile</numerusform>
        </translation>
    </message>
    <message>
        <source>Partwise</source>
        <translation>Partwise</translation>
    </message>
    <message>
        <source>Selected video was saved to Photos under Today.</source>
        <translation>Das ausgewählte Video wurde im Ordner „Videos“ gespeichert.</translation>
    </message>
    <message>
        <source>Selected video exported.</source>
        <translation>Das ausgewählte Video wurde exportiert.</translation>
    </message>
    <message>
        <source>All video parts were saved under Today in sequence.</source>
        <translation>Alle Teile wurden der Reihe nach im Ordner „Videos“ gespeichert.</translation>
    </message>
    <message>
        <source>All video parts were exported in sequence.</source>
        <translation>Alle Teile wurden der Reihe nach exportiert.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 von %3</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <translation>%1, ausgewählt</translation>
    </message>
    <message>
        <source>Not Every Video Was Split</source>
        <translation>Nicht jedes Video wurde aufgeteilt</translation>
    </message>
    <message>
        <source>The parts of %1 were saved.</source>
        <translation>Die Teile von %1 wurden gespeichert.</translation>
    </message>
    <message>
        <source>%1 was not split: %2</source>
        <translation>%1 wurde nicht aufgeteilt: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n parts will be removed.</source>
        <translation>
            <numerusform>%n Teil wird entfernt.</numerusform>
            <numerusform>%n Teile werden entfernt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VideoPicker</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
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
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>LONG VIDEOS, STORY-SIZED</source>
        <translation>LANGE VIDEOS IN STORY-GRÖSSE</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Also from us</source>
        <translation>Auch von uns</translation>
    </message>
</context>
<context>
    <name>base::errors</name>
    <message>
        <source>The export was interrupted.</source>
        <translation>Der Export wurde unterbrochen.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The video file could not be read.</source>
        <translation>Die Videodatei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file has no video track.</source>
        <translation>Die Datei enthält keine Videospur.</translation>
    </message>
    <message>
        <source>The video could not be decoded.</source>
        <translation>Das Video konnte nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>The video could not be converted.</source>
        <translation>Das Video konnte nicht konvertiert werden.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>Das Video konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>There is not enough free space to save the video.</source>
        <translation>Es ist nicht genug Speicherplatz frei, um das Video zu speichern.</translation>
    </message>
    <message>
        <source>The video file could not be found.</source>
        <translation>Die Videodatei wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The video file is empty.</source>
        <translation>Die Videodatei ist leer.</translation>
    </message>
    <message>
        <source>The file is not a video that can be read.</source>
        <translation>Die Datei ist kein lesbares Video.</translation>
    </message>
    <message>
        <source>This kind of file is not supported. Choose a video recorded by a phone, a camera or a computer.</source>
        <translation>Diese Art von Datei wird nicht unterstützt. Wähle ein Video, das mit einem Smartphone, einer Kamera oder einem Computer aufgenommen wurde.</translation>
    </message>
    <message>
        <source>The video file is incomplete or damaged.</source>
        <translation>Die Videodatei ist unvollständig oder beschädigt.</translation>
    </message>
    <message>
        <source>The video&apos;s format cannot be kept in the original quality. Choose 1080p, 720p or 540p to convert it.</source>
        <translation>Das Format des Videos lässt sich in Originalqualität nicht beibehalten. Wähle 1080p, 720p oder 540p, um es zu konvertieren.</translation>
    </message>
    <message>
        <source>The time range lies outside the video.</source>
        <translation>Der Zeitraum liegt außerhalb des Videos.</translation>
    </message>
    <message>
        <source>The video duration could not be read.</source>
        <translation>Die Dauer des Videos konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>One or more video parts could not be found.</source>
        <translation>Ein oder mehrere Teile wurden nicht gefunden.</translation>
    </message>
    <message>
        <source>Photos access is required to save videos.</source>
        <translation>Zum Speichern von Videos wird Zugriff auf den Ordner „Videos“ benötigt.</translation>
    </message>
    <message>
        <source>The size limit is too small for one second of this video. Choose a larger size limit.</source>
        <translation>Die Größenbegrenzung ist zu klein für eine Sekunde dieses Videos. Wähle eine größere Begrenzung.</translation>
    </message>
    <message>
        <source>The video could not be processed.</source>
        <translation>Das Video konnte nicht verarbeitet werden.</translation>
    </message>
    <message>
        <source>The size limit is too small for the longest stretch from one keyframe to the next in this video, which the original quality cannot cut. Choose a larger size limit or 1080p, 720p or 540p.</source>
        <translation>Die Größenbegrenzung ist zu klein für den längsten Abschnitt von einem Schlüsselbild zum nächsten in diesem Video, den die Originalqualität nicht teilen kann. Wähle eine größere Begrenzung oder 1080p, 720p oder 540p.</translation>
    </message>
    <message>
        <source>Video should be greater than 1 second.</source>
        <translation>Das Video muss länger als 1 Sekunde sein.</translation>
    </message>
    <message>
        <source>Saving was stopped.</source>
        <translation>Das Speichern wurde angehalten.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>“%1” could not be copied to %2: %3</source>
        <translation>„%1“ konnte nicht nach %2 kopiert werden: %3</translation>
    </message>
    <message>
        <source>The creation date of “%1” could not be written: %2</source>
        <translation>Das Aufnahmedatum von „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The date of “%1” could not be set: %2</source>
        <translation>Das Datum von „%1“ konnte nicht gesetzt werden: %2</translation>
    </message>
    <message>
        <source>“%1” could not be added to %2.</source>
        <translation>„%1“ konnte nicht zu %2 hinzugefügt werden.</translation>
    </message>
    <message>
        <source>The videos could not be written to the disk in %1: %2</source>
        <translation>Die Videos konnten in %1 nicht auf den Datenträger geschrieben werden: %2</translation>
    </message>
    <message>
        <source>This cannot be shared that way.</source>
        <translation>Das lässt sich so nicht teilen.</translation>
    </message>
    <message>
        <source>Choose a folder on this computer.</source>
        <translation>Wähle einen Ordner auf diesem Computer.</translation>
    </message>
    <message>
        <source>%1 could not be found.</source>
        <translation>%1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The clipboard could not take the files.</source>
        <translation>Die Dateien konnten nicht in die Zwischenablage kopiert werden.</translation>
    </message>
    <message>
        <source>No application could open %1.</source>
        <translation>Keine Anwendung konnte %1 öffnen.</translation>
    </message>
    <message>
        <source>No file manager could show %1.</source>
        <translation>Keine Dateiverwaltung konnte %1 anzeigen.</translation>
    </message>
    <message>
        <source>the file is gone.</source>
        <translation>die Datei ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>there is not enough free space.</source>
        <translation>es ist nicht genug Speicherplatz frei.</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>%1 konnte nicht kopiert werden: %2</translation>
    </message>
    <message>
        <source>Nothing was saved to %1. %2</source>
        <translation>Nichts wurde in %1 gespeichert. %2</translation>
    </message>
    <message>
        <source>%1 of %2 files were saved to %3: %4. %5</source>
        <translation>%1 von %2 Dateien wurden in %3 gespeichert: %4. %5</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Try &apos;partwise-cli %1 --help&apos;.
</source>
        <translation>Siehe &apos;partwise-cli %1 --help&apos;.
</translation>
    </message>
    <message>
        <source>missing input file</source>
        <translation>Eingabedatei fehlt</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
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
        <translation>Aufruf: partwise-cli &lt;Befehl&gt; [Optionen]

Befehle:
  split INPUT      ein Video in nummerierte Teile von höchstens N Sekunden aufteilen
  probe INPUT      Dauer, Größe, Datenströme und geplante Teile eines Videos zeigen
  thumbnail INPUT  das Bild zu einem Zeitpunkt als PNG-Bild schreiben
  reverse INPUT    eine rückwärts laufende Kopie schreiben
  save FILE...     Videos der Reihe nach zur Videobibliothek hinzufügen

&apos;partwise-cli &lt;Befehl&gt; --help&apos; zeigt die Optionen eines Befehls.
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Shows what INPUT holds and how it would be split.</source>
        <translation>Zeigt, was INPUT enthält und wie es aufgeteilt würde.</translation>
    </message>
    <message>
        <source>The video to look at.</source>
        <translation>Das zu untersuchende Video.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60).</source>
        <translation>Länge der Teile in Sekunden, mindestens 1 (Standard 60).</translation>
    </message>
    <message>
        <source>Print the result as JSON on stdout.</source>
        <translation>Das Ergebnis als JSON auf stdout ausgeben.</translation>
    </message>
    <message>
        <source>--seconds needs a number of at least 1, not &apos;%1&apos;</source>
        <translation>--seconds braucht eine Zahl von mindestens 1, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>File:      %1
</source>
        <translation>Datei:     %1
</translation>
    </message>
    <message>
        <source>Duration:  %1 s (%2)
</source>
        <translation>Dauer:     %1 s (%2)
</translation>
    </message>
    <message>
        <source>Size:      %1 (%2 bytes)
</source>
        <translation>Größe:     %1 (%2 Byte)
</translation>
    </message>
    <message>
        <source>Rotation:  %1°
</source>
        <translation>Drehung:   %1°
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
        <translation>Datenströme:
</translation>
    </message>
    <message>
        <source>Parts of %1: %2
</source>
        <translation>Teile zu %1: %2
</translation>
    </message>
    <message>
        <source>Part %1/%2 </source>
        <translation>Teil %1/%2 </translation>
    </message>
    <message>
        <source>%1%  %2 left</source>
        <translation>%1%  noch %2</translation>
    </message>
    <message>
        <source>Writes a copy of INPUT that plays backwards, sound included.</source>
        <translation>Schreibt eine rückwärts laufende Kopie von INPUT, mit Ton.</translation>
    </message>
    <message>
        <source>The video.</source>
        <translation>Das Video.</translation>
    </message>
    <message>
        <source>The file to write (.m4v).</source>
        <translation>Die zu schreibende Datei (.m4v).</translation>
    </message>
    <message>
        <source>--output FILE.m4v is required</source>
        <translation>--output FILE.m4v ist erforderlich</translation>
    </message>
    <message>
        <source>--output must name an .m4v file</source>
        <translation>--output muss eine .m4v-Datei angeben</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: Datei nicht gefunden</translation>
    </message>
    <message>
        <source>%1: the output would replace its own input</source>
        <translation>%1: die Ausgabe würde die eigene Eingabe ersetzen</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: Ordner nicht gefunden</translation>
    </message>
    <message>
        <source>Adds the videos to the video library in the order given, dated one after another so that they sort in that order, ending now. All or nothing: on failure no video is added. Existing files are never replaced.</source>
        <translation>Fügt die Videos in der angegebenen Reihenfolge zur Videobibliothek hinzu, nacheinander datiert und bis jetzt reichend, damit sie in dieser Reihenfolge sortiert werden. Alles oder nichts: Bei einem Fehler wird kein Video hinzugefügt. Vorhandene Dateien werden nie ersetzt.</translation>
    </message>
    <message>
        <source>The videos, first one first.</source>
        <translation>Die Videos, das erste zuerst.</translation>
    </message>
    <message>
        <source>The library folder (default: %1).</source>
        <translation>Der Ordner der Bibliothek (Standard: %1).</translation>
    </message>
    <message>
        <source>Print {&quot;library&quot;, &quot;files&quot;} as JSON on stdout.</source>
        <translation>{&quot;library&quot;, &quot;files&quot;} als JSON auf stdout ausgeben.</translation>
    </message>
    <message>
        <source>%1 would be overwritten by its own part; move it or choose another --output folder</source>
        <translation>%1 würde von seinem eigenen Teil überschrieben; verschiebe die Datei oder wähle einen anderen Ordner mit --output</translation>
    </message>
    <message>
        <source>%1 already exists; use --force to replace existing part files</source>
        <translation>%1 existiert bereits; mit --force werden vorhandene Teildateien ersetzt</translation>
    </message>
    <message>
        <source>cannot create the output folder %1</source>
        <translation>der Ausgabeordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cuts INPUT into consecutive parts of at most the part length (and size), written as &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... into the output folder. With several inputs, each video&apos;s parts go into a folder of their own inside it, named after the video; a video that fails does not stop the others, and the exit status is 0 only when all succeeded.</source>
        <translation>Teilt INPUT in aufeinanderfolgende Teile von höchstens der Teillänge (und -größe) auf, geschrieben als &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... in den Ausgabeordner. Bei mehreren Eingaben kommen die Teile jedes Videos in einen eigenen Ordner darin, benannt nach dem Video; ein fehlgeschlagenes Video hält die anderen nicht auf, und der Exit-Status ist nur 0, wenn alle gelungen sind.</translation>
    </message>
    <message>
        <source>The videos to split, one or more.</source>
        <translation>Die aufzuteilenden Videos, eines oder mehrere.</translation>
    </message>
    <message>
        <source>Use the part length of a target: whatsapp, facebook, instagram, snapchat or telegram.</source>
        <translation>Die Teillänge eines Ziels verwenden: whatsapp, facebook, instagram, snapchat oder telegram.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60; wins over --platform).</source>
        <translation>Länge der Teile in Sekunden, mindestens 1 (Standard 60; hat Vorrang vor --platform).</translation>
    </message>
    <message>
        <source>Largest size of a part as written, with k, M or G in powers of 1000 (16M = 16000000 bytes); a part ends early where the next frame would pass it (default: no limit).</source>
        <translation>Größte Größe eines geschriebenen Teils, mit k, M oder G in Tausenderpotenzen (16M = 16000000 Byte); ein Teil endet früher, wo das nächste Bild sie überschreiten würde (Standard: keine Begrenzung).</translation>
    </message>
    <message>
        <source>original (streams copied, nothing re-encoded), 1080p, 720p or 540p (default original).</source>
        <translation>original (Datenströme kopiert, nichts neu kodiert), 1080p, 720p oder 540p (Standard original).</translation>
    </message>
    <message>
        <source>Folder for the part files (default: the current folder).</source>
        <translation>Ordner für die Teildateien (Standard: der aktuelle Ordner).</translation>
    </message>
    <message>
        <source>Replace existing part files.</source>
        <translation>Vorhandene Teildateien ersetzen.</translation>
    </message>
    <message>
        <source>unknown platform &apos;%1&apos;</source>
        <translation>unbekannte Plattform &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max-size needs a size such as 16M, 25M or 800k, not &apos;%1&apos;</source>
        <translation>--max-size braucht eine Größe wie 16M, 25M oder 800k, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown quality &apos;%1&apos;</source>
        <translation>unbekannte Qualität &apos;%1&apos;</translation>
    </message>
    <message>
        <source>note: the sound of %1 was converted to AAC, as MP4 files cannot hold its format; the pictures are copied as they are</source>
        <translation>Hinweis: Der Ton von %1 wurde in AAC umgewandelt, da MP4-Dateien sein Format nicht aufnehmen können; die Bilder werden unverändert kopiert</translation>
    </message>
    <message>
        <source>Writes the frame of INPUT shown at a time as an image.</source>
        <translation>Schreibt das Bild von INPUT, das zu einem Zeitpunkt gezeigt wird, als Bilddatei.</translation>
    </message>
    <message>
        <source>Time in seconds (default 0).</source>
        <translation>Zeit in Sekunden (Standard 0).</translation>
    </message>
    <message>
        <source>Largest size of the image, e.g. 320x320 (default: the video&apos;s).</source>
        <translation>Größte Größe des Bildes, z. B. 320x320 (Standard: die des Videos).</translation>
    </message>
    <message>
        <source>The image file to write (PNG).</source>
        <translation>Die zu schreibende Bilddatei (PNG).</translation>
    </message>
    <message>
        <source>--at needs a number of seconds, not &apos;%1&apos;</source>
        <translation>--at braucht eine Anzahl Sekunden, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max needs a size like 320x320, not &apos;%1&apos;</source>
        <translation>--max braucht eine Größe wie 320x320, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--output FILE.png is required</source>
        <translation>--output FILE.png ist erforderlich</translation>
    </message>
    <message>
        <source>%1: no image could be read at %2 s</source>
        <translation>%1: bei %2 s konnte kein Bild gelesen werden</translation>
    </message>
    <message>
        <source>bitmap subtitles, which MP4 cannot hold</source>
        <translation>Bitmap-Untertitel, die MP4 nicht aufnehmen kann</translation>
    </message>
    <message>
        <source>subtitles in a format that cannot be read</source>
        <translation>Untertitel in einem Format, das nicht gelesen werden kann</translation>
    </message>
    <message>
        <source>a further video track: a part has one</source>
        <translation>eine weitere Videospur: ein Teil hat nur eine</translation>
    </message>
    <message>
        <source>a data track (timecode, telemetry)</source>
        <translation>eine Datenspur (Timecode, Telemetrie)</translation>
    </message>
    <message>
        <source>an attached file or picture</source>
        <translation>eine angehängte Datei oder ein angehängtes Bild</translation>
    </message>
    <message>
        <source>Not kept in the parts:
</source>
        <translation>Nicht in den Teilen enthalten:
</translation>
    </message>
    <message>
        <source>Original:  %1
</source>
        <translation>Original:  %1
</translation>
    </message>
    <message>
        <source>Plays exactly in apps that honour edit lists</source>
        <translation>Wird nur in Apps, die Schnittlisten beachten, genau abgespielt</translation>
    </message>
    <message>
        <source>Plays exactly in every player</source>
        <translation>Wird in jedem Player genau abgespielt</translation>
    </message>
    <message>
        <source>length: cut where the part length (or size) ends; pause: move each cut back, by at most a quarter of the part length and 15 s, to the quietest moment of the sound; keyframe: at the original quality, end each part just before the last keyframe it reaches, so that nothing is re-encoded (default length).</source>
        <translation>length: schneiden, wo die Teillänge (oder -größe) endet; pause: jeden Schnitt um höchstens ein Viertel der Teillänge und 15 s zur leisesten Stelle des Tons vorverlegen; keyframe: in Originalqualität jeden Teil direkt vor dem letzten Schlüsselbild enden lassen, das er erreicht, sodass nichts neu kodiert wird (Standard length).</translation>
    </message>
    <message>
        <source>Print {&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} as JSON on stdout; with several inputs {&quot;videos&quot;: [one such object with &quot;input&quot; and &quot;folder&quot;, or {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</source>
        <translation>{&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} als JSON auf stdout ausgeben; bei mehreren Eingaben {&quot;videos&quot;: [ein solches Objekt mit &quot;input&quot; und &quot;folder&quot;, oder {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</translation>
    </message>
    <message>
        <source>--cut-at is length, pause or keyframe, not &apos;%1&apos;</source>
        <translation>--cut-at ist length, pause oder keyframe, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>note: the parts of %1 play exactly in apps that honour edit lists: the frames before each part&apos;s first keyframe could not be re-encoded to match, and are hidden by its edit list</source>
        <translation>Hinweis: Die Teile von %1 werden nur in Apps, die Schnittlisten beachten, genau abgespielt: Die Bilder vor dem ersten Schlüsselbild jedes Teils ließen sich nicht passend neu kodieren und werden von seiner Schnittliste verborgen</translation>
    </message>
    <message>
        <source>note: the parts of %1 do not keep:
%2</source>
        <translation>Hinweis: Die Teile von %1 enthalten nicht:
%2</translation>
    </message>
    <message>
        <source>Part %1/~%2 </source>
        <translation>Teil %1/~%2 </translation>
    </message>
</context>
</TS>
