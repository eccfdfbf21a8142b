<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Alert</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>L’accès à la caméra est nécessaire pour profiter pleinement de cette application.</translation>
    </message>
    <message>
        <source>Microphone access is required to make full use of this app.</source>
        <translation>L’accès au micro est nécessaire pour profiter pleinement de cette application.</translation>
    </message>
</context>
<context>
    <name>ChoiceSheet</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ConversionProgressContent</name>
    <message>
        <source>Converting…</source>
        <translation>Conversion…</translation>
    </message>
</context>
<context>
    <name>CrossPromoApps</name>
    <message>
        <source>Open in the store</source>
        <translation>Ouvrir dans la boutique</translation>
    </message>
</context>
<context>
    <name>CustomTimeSheet</name>
    <message>
        <source>Custom Time Dialog</source>
        <translation>Durée personnalisée</translation>
    </message>
    <message>
        <source>Choose split duration</source>
        <translation>Choisissez la durée des parties</translation>
    </message>
    <message>
        <source>  Select Time</source>
        <translation>  Choisir la durée</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>DocumentsFolder</name>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
</context>
<context>
    <name>ExportQuality</name>
    <message>
        <source>Original</source>
        <translation>Originale</translation>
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
        <translation>Afficher</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>CUT TO FIT YOUR STORY</source>
        <translation>COUPÉ À LA TAILLE DE VOTRE STORY</translation>
    </message>
</context>
<context>
    <name>HomeViewModel</name>
    <message>
        <source>Parts of up to %1</source>
        <translation>Parties de %1 au plus</translation>
    </message>
    <message>
        <source>Parts of a length you choose</source>
        <translation>Parties de la durée de votre choix</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Présentation</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
</context>
<context>
    <name>OnboardingViewModel</name>
    <message>
        <source>Split Any Video</source>
        <translation>Découpez n’importe quelle vidéo</translation>
    </message>
    <message>
        <source>Turn long videos into perfectly sized clips in just a few taps.</source>
        <translation>Transformez vos longues vidéos en clips à la bonne durée en quelques clics.</translation>
    </message>
    <message>
        <source>Made for Social</source>
        <translation>Pensé pour les réseaux sociaux</translation>
    </message>
    <message>
        <source>Ready-made lengths for WhatsApp, Instagram, Facebook, Snapchat &amp; Telegram.</source>
        <translation>Des durées prêtes pour WhatsApp, Instagram, Facebook, Snapchat et Telegram.</translation>
    </message>
    <message>
        <source>Your Rules</source>
        <translation>Vos règles</translation>
    </message>
    <message>
        <source>Prefer a custom length? Pick any duration and split your way.</source>
        <translation>Envie d’une durée à vous&#xa0;? Choisissez n’importe quelle durée et découpez à votre façon.</translation>
    </message>
    <message>
        <source>Share Instantly</source>
        <translation>Partagez tout de suite</translation>
    </message>
    <message>
        <source>Export your clips and post them anywhere with a single tap.</source>
        <translation>Exportez vos clips et publiez-les partout en un seul clic.</translation>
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
        <translation>%1 min</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 seconde</translation>
    </message>
    <message numerus="yes">
        <source>%1 seconds</source>
        <translation>
            <numerusform>%1 seconde</numerusform>
            <numerusform>%1 secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>Zéro Ko</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 octet</translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes</source>
        <translation>
            <numerusform>%1 octet</numerusform>
            <numerusform>%1 octets</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>%1 TB</source>
        <translation>%1 To</translation>
    </message>
    <message>
        <source>%1 PB</source>
        <translation>%1 Po</translation>
    </message>
    <message>
        <source>%1 EB</source>
        <translation>%1 Eo</translation>
    </message>
</context>
<context>
    <name>PlayButton</name>
    <message>
        <source>Play video</source>
        <translation>Lire la vidéo</translation>
    </message>
</context>
<context>
    <name>ProcessingOverlay</name>
    <message>
        <source>Converting…</source>
        <translation>Conversion…</translation>
    </message>
    <message>
        <source>Processing…</source>
        <translation>Traitement…</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>QualityDialog</name>
    <message>
        <source>Choose Quality</source>
        <translation>Choisir la qualité</translation>
    </message>
    <message>
        <source>Keep each part under</source>
        <translation>Taille maximale par partie</translation>
    </message>
    <message>
        <source>For example 10 MB</source>
        <translation>Par exemple 10 MB</translation>
    </message>
    <message>
        <source>Largest size of a part</source>
        <translation>Taille maximale d’une partie</translation>
    </message>
    <message>
        <source>Cut at a pause</source>
        <translation>Couper aux pauses</translation>
    </message>
    <message>
        <source>Cut at keyframes</source>
        <translation>Couper aux images clés</translation>
    </message>
</context>
<context>
    <name>ReportingPartReverser</name>
    <message>
        <source>The reversal stopped</source>
        <translation>L’inversion s’est arrêtée</translation>
    </message>
    <message>
        <source>Reversed copy ready</source>
        <translation>Copie inversée prête</translation>
    </message>
    <message>
        <source>%1, reversed, is ready to play and share.</source>
        <translation>%1, inversée, est prête à être lue et partagée.</translation>
    </message>
</context>
<context>
    <name>ReportingSplitEngine</name>
    <message>
        <source>Parts ready</source>
        <translation>Parties prêtes</translation>
    </message>
    <message>
        <source>Your part is ready to save and share.</source>
        <translation>Votre partie est prête à être enregistrée et partagée.</translation>
    </message>
    <message numerus="yes">
        <source>%n parts ready to save and share.</source>
        <translation>
            <numerusform>%n partie prête à être enregistrée et partagée.</numerusform>
            <numerusform>%n parties prêtes à être enregistrées et partagées.</numerusform>
        </translation>
    </message>
    <message>
        <source>The split stopped</source>
        <translation>Le découpage s’est arrêté</translation>
    </message>
</context>
<context>
    <name>ReversedVideoView</name>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Utiliser</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Échec de l’exportation</translation>
    </message>
    <message>
        <source>Making the reversed copy</source>
        <translation>Création de la copie inversée</translation>
    </message>
</context>
<context>
    <name>SeekBar</name>
    <message>
        <source>Playback position</source>
        <translation>Position de lecture</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
</context>
<context>
    <name>SelectVideoView</name>
    <message>
        <source>Select Video</source>
        <translation>Choisir une vidéo</translation>
    </message>
    <message>
        <source>Choose Your Video</source>
        <translation>Choisissez votre vidéo</translation>
    </message>
    <message>
        <source>Select from Photos or record a new video</source>
        <translation>Ouvrez un fichier vidéo ou enregistrez une nouvelle vidéo</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Record a new video</source>
        <translation>Enregistrer une nouvelle vidéo</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Choose from your library</source>
        <translation>Choisir parmi vos fichiers</translation>
    </message>
    <message>
        <source>Choose a Video</source>
        <translation>Choisir une vidéo</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vidéos</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Autoriser</translation>
    </message>
    <message>
        <source>Processing Failed</source>
        <translation>Échec du traitement</translation>
    </message>
</context>
<context>
    <name>SelectVideoViewModel</name>
    <message>
        <source>Your video fits in a single part.</source>
        <translation>Votre vidéo tient en une seule partie.</translation>
    </message>
    <message numerus="yes">
        <source>Split into %n parts of up to %1 each.</source>
        <translation>
            <numerusform>Découpage en %n partie de %1 au plus.</numerusform>
            <numerusform>Découpage en %n parties de %1 au plus chacune.</numerusform>
        </translation>
    </message>
    <message>
        <source>All split videos will be prepared at this quality. Export will be ready immediately afterward.</source>
        <translation>Toutes les parties seront préparées dans cette qualité. Vous pourrez les exporter aussitôt après.</translation>
    </message>
    <message>
        <source>Original (Preserve HDR/Dolby Vision)</source>
        <translation>Originale (conserve HDR/Dolby Vision)</translation>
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
        <translation>Petite (540p)</translation>
    </message>
    <message>
        <source>Part %1 of %2</source>
        <translation>Partie %1 sur %2</translation>
    </message>
    <message>
        <source>You don&apos;t have camera</source>
        <translation>Aucune caméra n’a été trouvée.</translation>
    </message>
    <message numerus="yes">
        <source>%n videos, each split into parts of up to %1.</source>
        <translation>
            <numerusform>%n vidéo, découpée en parties de %1 au plus.</numerusform>
            <numerusform>%n vidéos, chacune découpée en parties de %1 au plus.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Split into %n or more parts of up to %1, each under %2.</source>
        <translation>
            <numerusform>Découpage en %n partie ou plus, chacune de %1 au plus et de moins de %2.</numerusform>
            <numerusform>Découpage en %n parties ou plus, chacune de %1 au plus et de moins de %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>limit too small</source>
        <translation>limite trop petite</translation>
    </message>
    <message>
        <source>%1 parts ≤ %2</source>
        <translation>%1 parties ≤ %2</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>16 MB</source>
        <translation>16 Mo</translation>
    </message>
    <message>
        <source>25 MB</source>
        <translation>25 Mo</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>Type a size such as 10 MB, 800 kB or 1 GB.</source>
        <translation>Saisissez une taille comme 10 MB, 800 kB ou 1 GB.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Originale</translation>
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
        <translation>Petite</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video. Choose a larger size.</source>
        <translation>Des parties de moins de %1 ne peuvent pas contenir une seconde de cette vidéo. Choisissez une taille plus grande.</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video at %2. Choose a larger size or another quality.</source>
        <translation>Des parties de moins de %1 ne peuvent pas contenir une seconde de cette vidéo en qualité %2. Choisissez une taille plus grande ou une autre qualité.</translation>
    </message>
    <message>
        <source>Video %1 of %2</source>
        <translation>Vidéo %1 sur %2</translation>
    </message>
    <message>
        <source>Video %1 of %2 · Part %3 of %4</source>
        <translation>Vidéo %1 sur %2 · Partie %3 sur %4</translation>
    </message>
    <message>
        <source>Bitmap subtitles can&apos;t be kept in the parts.</source>
        <translation>Les sous-titres bitmap ne peuvent pas être conservés dans les parties.</translation>
    </message>
    <message>
        <source>Original: Plays exactly in apps that honour edit lists.</source>
        <translation>Original&#xa0;: lu exactement seulement par les apps qui respectent les listes de montage.</translation>
    </message>
    <message>
        <source>about %1 parts ≤ %2</source>
        <translation>environ %1 parties ≤ %2</translation>
    </message>
    <message>
        <source>Video %1 of %2 · Part %3 of about %4</source>
        <translation>Vidéo %1 sur %2 · Partie %3 sur environ %4</translation>
    </message>
    <message>
        <source>Part %1 of about %2</source>
        <translation>Partie %1 sur environ %2</translation>
    </message>
    <message>
        <source>Subtitles in an unknown format can&apos;t be kept in the parts.</source>
        <translation>Les sous-titres dans un format inconnu ne peuvent pas être conservés dans les parties.</translation>
    </message>
    <message>
        <source>Only the first video track is kept in the parts.</source>
        <translation>Seule la première piste vidéo est conservée dans les parties.</translation>
    </message>
    <message>
        <source>Timecode and sensor data tracks can&apos;t be kept in the parts.</source>
        <translation>Les pistes de timecode et de données de capteurs ne peuvent pas être conservées dans les parties.</translation>
    </message>
    <message>
        <source>Attached files (fonts, cover pictures) can&apos;t be kept in the parts.</source>
        <translation>Les fichiers joints (polices, images de couverture) ne peuvent pas être conservés dans les parties.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GÉNÉRAL</translation>
    </message>
    <message>
        <source>LEGAL</source>
        <translation>MENTIONS LÉGALES</translation>
    </message>
</context>
<context>
    <name>SettingsViewModel</name>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>Suggestion / Issue</source>
        <translation>Suggestion / Problème</translation>
    </message>
    <message>
        <source>Rate App</source>
        <translation>Noter l’application</translation>
    </message>
    <message>
        <source>Share App</source>
        <translation>Partager l’application</translation>
    </message>
    <message>
        <source>More Apps</source>
        <translation>Autres applications</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Conditions d’utilisation</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>CLUF</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>Version %1 (Build %2)</source>
        <translation>Version %1 (build %2)</translation>
    </message>
</context>
<context>
    <name>ShareSheetController</name>
    <message>
        <source>Save to Folder…</source>
        <translation>Enregistrer dans un dossier…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Save to Videos</source>
        <translation>Enregistrer dans Vidéos</translation>
    </message>
</context>
<context>
    <name>ShareSheetView</name>
    <message>
        <source>Save to Folder</source>
        <translation>Enregistrer dans un dossier</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>En cours…</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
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
        <translation>Personnalisée</translation>
    </message>
</context>
<context>
    <name>VideoPartRow</name>
    <message>
        <source>Reverse</source>
        <translation>Inverser</translation>
    </message>
</context>
<context>
    <name>VideoPartsView</name>
    <message>
        <source>Export Selected</source>
        <translation>Exporter la sélection</translation>
    </message>
    <message>
        <source>Export All</source>
        <translation>Tout exporter</translation>
    </message>
    <message>
        <source>All parts stay in order: Photos uses consecutive times, and shared files are numbered 001, 002, and so on.</source>
        <translation>Toutes les parties restent dans l’ordre&#xa0;: le dossier Vidéos reçoit des heures consécutives, et les fichiers partagés sont numérotés 001, 002, etc.</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <translation>Utilisez Enregistrer dans Vidéos pour placer les exportations dans l’ordre dans votre dossier Vidéos.</translation>
    </message>
    <message>
        <source>Reversing…</source>
        <translation>Inversion…</translation>
    </message>
    <message>
        <source>Save to Photos</source>
        <translation>Enregistrer dans Vidéos</translation>
    </message>
    <message>
        <source>Share Selected</source>
        <translation>Partager la sélection</translation>
    </message>
    <message>
        <source>Choose how to export all video parts.</source>
        <translation>Choisissez comment exporter toutes les parties.</translation>
    </message>
    <message>
        <source>Save All to Photos</source>
        <translation>Tout enregistrer dans Vidéos</translation>
    </message>
    <message>
        <source>Share All</source>
        <translation>Tout partager</translation>
    </message>
    <message>
        <source>Leave without saving?</source>
        <translation>Quitter sans enregistrer ?</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Garder</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <comment>hint under the export buttons</comment>
        <translation>Utilisez Enregistrer dans Vidéos pour placer les exportations dans l’ordre dans votre dossier Vidéos.</translation>
    </message>
</context>
<context>
    <name>VideoPartsViewModel</name>
    <message numerus="yes">
        <source>%n parts</source>
        <translation>
            <numerusform>%n partie</numerusform>
            <numerusform>%n parties</numerusform>
        </translation>
    </message>
    <message>
        <source>Partwise</source>
        <translation>Partwise</translation>
    </message>
    <message>
        <source>Selected video was saved to Photos under Today.</source>
        <translation>La vidéo sélectionnée a été enregistrée dans le dossier Vidéos.</translation>
    </message>
    <message>
        <source>Selected video exported.</source>
        <translation>La vidéo sélectionnée a été exportée.</translation>
    </message>
    <message>
        <source>All video parts were saved under Today in sequence.</source>
        <translation>Toutes les parties ont été enregistrées dans l’ordre dans le dossier Vidéos.</translation>
    </message>
    <message>
        <source>All video parts were exported in sequence.</source>
        <translation>Toutes les parties ont été exportées dans l’ordre.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Échec de l’exportation</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 sur %3</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <translation>%1, sélectionné</translation>
    </message>
    <message>
        <source>Not Every Video Was Split</source>
        <translation>Certaines vidéos n’ont pas été découpées</translation>
    </message>
    <message>
        <source>The parts of %1 were saved.</source>
        <translation>Les parties de %1 ont été enregistrées.</translation>
    </message>
    <message>
        <source>%1 was not split: %2</source>
        <translation>%1 n’a pas été découpée : %2</translation>
    </message>
    <message numerus="yes">
        <source>%n parts will be removed.</source>
        <translation>
            <numerusform>%n partie sera supprimée.</numerusform>
            <numerusform>%n parties seront supprimées.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VideoPicker</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>VideoPlayer</name>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
</context>
<context>
    <name>WelcomeView</name>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>LONG VIDEOS, STORY-SIZED</source>
        <translation>DE LONGUES VIDÉOS, FORMAT STORY</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>Also from us</source>
        <translation>Aussi de notre part</translation>
    </message>
</context>
<context>
    <name>base::errors</name>
    <message>
        <source>The export was interrupted.</source>
        <translation>L’exportation a été interrompue.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>L’opération a été annulée.</translation>
    </message>
    <message>
        <source>The video file could not be read.</source>
        <translation>Impossible de lire le fichier vidéo.</translation>
    </message>
    <message>
        <source>The file has no video track.</source>
        <translation>Le fichier ne contient aucune piste vidéo.</translation>
    </message>
    <message>
        <source>The video could not be decoded.</source>
        <translation>Impossible de décoder la vidéo.</translation>
    </message>
    <message>
        <source>The video could not be converted.</source>
        <translation>Impossible de convertir la vidéo.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>Impossible d’enregistrer la vidéo.</translation>
    </message>
    <message>
        <source>There is not enough free space to save the video.</source>
        <translation>L’espace libre est insuffisant pour enregistrer la vidéo.</translation>
    </message>
    <message>
        <source>The video file could not be found.</source>
        <translation>Le fichier vidéo est introuvable.</translation>
    </message>
    <message>
        <source>The video file is empty.</source>
        <translation>Le fichier vidéo est vide.</translation>
    </message>
    <message>
        <source>The file is not a video that can be read.</source>
        <translation>Le fichier n’est pas une vidéo lisible.</translation>
    </message>
    <message>
        <source>This kind of file is not supported. Choose a video recorded by a phone, a camera or a computer.</source>
        <translation>Ce type de fichier n’est pas pris en charge. Choisissez une vidéo enregistrée par un téléphone, une caméra ou un ordinateur.</translation>
    </message>
    <message>
        <source>The video file is incomplete or damaged.</source>
        <translation>Le fichier vidéo est incomplet ou endommagé.</translation>
    </message>
    <message>
        <source>The video&apos;s format cannot be kept in the original quality. Choose 1080p, 720p or 540p to convert it.</source>
        <translation>Le format de la vidéo ne peut pas être conservé en qualité originale. Choisissez 1080p, 720p ou 540p pour la convertir.</translation>
    </message>
    <message>
        <source>The time range lies outside the video.</source>
        <translation>La plage de temps est en dehors de la vidéo.</translation>
    </message>
    <message>
        <source>The video duration could not be read.</source>
        <translation>Impossible de lire la durée de la vidéo.</translation>
    </message>
    <message>
        <source>One or more video parts could not be found.</source>
        <translation>Une ou plusieurs parties de la vidéo sont introuvables.</translation>
    </message>
    <message>
        <source>Photos access is required to save videos.</source>
        <translation>L’accès au dossier Vidéos est nécessaire pour enregistrer des vidéos.</translation>
    </message>
    <message>
        <source>The size limit is too small for one second of this video. Choose a larger size limit.</source>
        <translation>La limite de taille est trop petite pour une seconde de cette vidéo. Choisissez une limite plus grande.</translation>
    </message>
    <message>
        <source>The video could not be processed.</source>
        <translation>Impossible de traiter la vidéo.</translation>
    </message>
    <message>
        <source>The size limit is too small for the longest stretch from one keyframe to the next in this video, which the original quality cannot cut. Choose a larger size limit or 1080p, 720p or 540p.</source>
        <translation>La limite de taille est trop petite pour le plus long passage d’une image clé à la suivante dans cette vidéo, que la qualité originale ne peut pas couper. Choisissez une limite plus grande ou 1080p, 720p ou 540p.</translation>
    </message>
    <message>
        <source>Video should be greater than 1 second.</source>
        <translation>La vidéo doit durer plus d’une seconde.</translation>
    </message>
    <message>
        <source>Saving was stopped.</source>
        <translation>L’enregistrement a été arrêté.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>“%1” could not be copied to %2: %3</source>
        <translation>Impossible de copier «&#xa0;%1&#xa0;» dans %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>The creation date of “%1” could not be written: %2</source>
        <translation>Impossible d’écrire la date de création de «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>The date of “%1” could not be set: %2</source>
        <translation>Impossible de définir la date de «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>“%1” could not be added to %2.</source>
        <translation>Impossible d’ajouter «&#xa0;%1&#xa0;» à %2.</translation>
    </message>
    <message>
        <source>The videos could not be written to the disk in %1: %2</source>
        <translation>Les vidéos n’ont pas pu être écrites sur le disque dans %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>This cannot be shared that way.</source>
        <translation>Impossible de partager cela de cette façon.</translation>
    </message>
    <message>
        <source>Choose a folder on this computer.</source>
        <translation>Choisissez un dossier sur cet ordinateur.</translation>
    </message>
    <message>
        <source>%1 could not be found.</source>
        <translation>%1 est introuvable.</translation>
    </message>
    <message>
        <source>The clipboard could not take the files.</source>
        <translation>Impossible de copier les fichiers dans le presse-papiers.</translation>
    </message>
    <message>
        <source>No application could open %1.</source>
        <translation>Aucune application n’a pu ouvrir %1.</translation>
    </message>
    <message>
        <source>No file manager could show %1.</source>
        <translation>Aucun gestionnaire de fichiers n’a pu afficher %1.</translation>
    </message>
    <message>
        <source>the file is gone.</source>
        <translation>le fichier n’existe plus.</translation>
    </message>
    <message>
        <source>there is not enough free space.</source>
        <translation>l’espace libre est insuffisant.</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>Impossible de copier %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Nothing was saved to %1. %2</source>
        <translation>Rien n’a été enregistré dans %1. %2</translation>
    </message>
    <message>
        <source>%1 of %2 files were saved to %3: %4. %5</source>
        <translation>%1 fichiers sur %2 ont été enregistrés dans %3&#xa0;: %4. %5</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Try &apos;partwise-cli %1 --help&apos;.
</source>
        <translation>Essayez &apos;partwise-cli %1 --help&apos;.
</translation>
    </message>
    <message>
        <source>missing input file</source>
        <translation>fichier d’entrée manquant</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu &apos;%1&apos;</translation>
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
        <translation>Utilisation&#xa0;: partwise-cli &lt;commande&gt; [options]

Commandes&#xa0;:
  split INPUT      découpe une vidéo en parties numérotées d’au plus N secondes
  probe INPUT      affiche la durée, la taille, les flux et les parties prévues d’une vidéo
  thumbnail INPUT  écrit l’image d’un instant au format PNG
  reverse INPUT    écrit une copie lue à l’envers
  save FILE...     ajoute des vidéos à la vidéothèque dans l’ordre

Lancez &apos;partwise-cli &lt;commande&gt; --help&apos; pour les options d’une commande.
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>aucune commande indiquée</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>commande inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Shows what INPUT holds and how it would be split.</source>
        <translation>Affiche le contenu de INPUT et la façon dont elle serait découpée.</translation>
    </message>
    <message>
        <source>The video to look at.</source>
        <translation>La vidéo à examiner.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60).</source>
        <translation>Durée des parties en secondes, au moins 1 (par défaut 60).</translation>
    </message>
    <message>
        <source>Print the result as JSON on stdout.</source>
        <translation>Affiche le résultat en JSON sur stdout.</translation>
    </message>
    <message>
        <source>--seconds needs a number of at least 1, not &apos;%1&apos;</source>
        <translation>--seconds attend un nombre d’au moins 1, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>File:      %1
</source>
        <translation>Fichier&#xa0;:   %1
</translation>
    </message>
    <message>
        <source>Duration:  %1 s (%2)
</source>
        <translation>Durée&#xa0;:     %1 s (%2)
</translation>
    </message>
    <message>
        <source>Size:      %1 (%2 bytes)
</source>
        <translation>Taille&#xa0;:    %1 (%2 octets)
</translation>
    </message>
    <message>
        <source>Rotation:  %1°
</source>
        <translation>Rotation&#xa0;:  %1°
</translation>
    </message>
    <message>
        <source>HDR:       %1%2
</source>
        <translation>HDR&#xa0;:       %1%2
</translation>
    </message>
    <message>
        <source> (Dolby Vision)</source>
        <translation> (Dolby Vision)</translation>
    </message>
    <message>
        <source>Streams:
</source>
        <translation>Flux&#xa0;:
</translation>
    </message>
    <message>
        <source>Parts of %1: %2
</source>
        <translation>Parties de %1&#xa0;: %2
</translation>
    </message>
    <message>
        <source>Part %1/%2 </source>
        <translation>Partie %1/%2 </translation>
    </message>
    <message>
        <source>%1%  %2 left</source>
        <translation>%1%  reste %2</translation>
    </message>
    <message>
        <source>Writes a copy of INPUT that plays backwards, sound included.</source>
        <translation>Écrit une copie de INPUT lue à l’envers, son compris.</translation>
    </message>
    <message>
        <source>The video.</source>
        <translation>La vidéo.</translation>
    </message>
    <message>
        <source>The file to write (.m4v).</source>
        <translation>Le fichier à écrire (.m4v).</translation>
    </message>
    <message>
        <source>--output FILE.m4v is required</source>
        <translation>--output FILE.m4v est obligatoire</translation>
    </message>
    <message>
        <source>--output must name an .m4v file</source>
        <translation>--output doit désigner un fichier .m4v</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1&#xa0;: fichier introuvable</translation>
    </message>
    <message>
        <source>%1: the output would replace its own input</source>
        <translation>%1&#xa0;: la sortie remplacerait sa propre entrée</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1&#xa0;: dossier introuvable</translation>
    </message>
    <message>
        <source>Adds the videos to the video library in the order given, dated one after another so that they sort in that order, ending now. All or nothing: on failure no video is added. Existing files are never replaced.</source>
        <translation>Ajoute les vidéos à la vidéothèque dans l’ordre donné, datées l’une après l’autre jusqu’à maintenant pour qu’elles se trient dans cet ordre. Tout ou rien&#xa0;: en cas d’échec, aucune vidéo n’est ajoutée. Les fichiers existants ne sont jamais remplacés.</translation>
    </message>
    <message>
        <source>The videos, first one first.</source>
        <translation>Les vidéos, la première d’abord.</translation>
    </message>
    <message>
        <source>The library folder (default: %1).</source>
        <translation>Le dossier de la vidéothèque (par défaut&#xa0;: %1).</translation>
    </message>
    <message>
        <source>Print {&quot;library&quot;, &quot;files&quot;} as JSON on stdout.</source>
        <translation>Affiche {&quot;library&quot;, &quot;files&quot;} en JSON sur stdout.</translation>
    </message>
    <message>
        <source>%1 would be overwritten by its own part; move it or choose another --output folder</source>
        <translation>%1 serait écrasé par sa propre partie&#xa0;; déplacez-le ou choisissez un autre dossier avec --output</translation>
    </message>
    <message>
        <source>%1 already exists; use --force to replace existing part files</source>
        <translation>%1 existe déjà&#xa0;; utilisez --force pour remplacer les fichiers de parties existants</translation>
    </message>
    <message>
        <source>cannot create the output folder %1</source>
        <translation>impossible de créer le dossier de sortie %1</translation>
    </message>
    <message>
        <source>Cuts INPUT into consecutive parts of at most the part length (and size), written as &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... into the output folder. With several inputs, each video&apos;s parts go into a folder of their own inside it, named after the video; a video that fails does not stop the others, and the exit status is 0 only when all succeeded.</source>
        <translation>Découpe INPUT en parties consécutives d’au plus la durée de partie (et la taille), écrites sous les noms &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... dans le dossier de sortie. Avec plusieurs entrées, les parties de chaque vidéo vont dans un dossier à part, nommé d’après la vidéo&#xa0;; une vidéo en échec n’arrête pas les autres, et le code de sortie n’est 0 que si toutes ont réussi.</translation>
    </message>
    <message>
        <source>The videos to split, one or more.</source>
        <translation>Les vidéos à découper, une ou plusieurs.</translation>
    </message>
    <message>
        <source>Use the part length of a target: whatsapp, facebook, instagram, snapchat or telegram.</source>
        <translation>Utilise la durée de partie d’une cible&#xa0;: whatsapp, facebook, instagram, snapchat ou telegram.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60; wins over --platform).</source>
        <translation>Durée des parties en secondes, au moins 1 (par défaut 60&#xa0;; l’emporte sur --platform).</translation>
    </message>
    <message>
        <source>Largest size of a part as written, with k, M or G in powers of 1000 (16M = 16000000 bytes); a part ends early where the next frame would pass it (default: no limit).</source>
        <translation>Taille maximale d’une partie écrite, avec k, M ou G en puissances de 1000 (16M = 16000000 octets)&#xa0;; une partie se termine plus tôt là où l’image suivante la dépasserait (par défaut&#xa0;: aucune limite).</translation>
    </message>
    <message>
        <source>original (streams copied, nothing re-encoded), 1080p, 720p or 540p (default original).</source>
        <translation>original (flux copiés, rien n’est réencodé), 1080p, 720p ou 540p (par défaut original).</translation>
    </message>
    <message>
        <source>Folder for the part files (default: the current folder).</source>
        <translation>Dossier des fichiers de parties (par défaut&#xa0;: le dossier courant).</translation>
    </message>
    <message>
        <source>Replace existing part files.</source>
        <translation>Remplace les fichiers de parties existants.</translation>
    </message>
    <message>
        <source>unknown platform &apos;%1&apos;</source>
        <translation>plateforme inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max-size needs a size such as 16M, 25M or 800k, not &apos;%1&apos;</source>
        <translation>--max-size attend une taille comme 16M, 25M ou 800k, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown quality &apos;%1&apos;</source>
        <translation>qualité inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>note: the sound of %1 was converted to AAC, as MP4 files cannot hold its format; the pictures are copied as they are</source>
        <translation>remarque&#xa0;: le son de %1 a été converti en AAC, car les fichiers MP4 ne peuvent pas contenir son format&#xa0;; les images sont copiées telles quelles</translation>
    </message>
    <message>
        <source>Writes the frame of INPUT shown at a time as an image.</source>
        <translation>Écrit l’image de INPUT affichée à un instant donné.</translation>
    </message>
    <message>
        <source>Time in seconds (default 0).</source>
        <translation>Temps en secondes (par défaut 0).</translation>
    </message>
    <message>
        <source>Largest size of the image, e.g. 320x320 (default: the video&apos;s).</source>
        <translation>Taille maximale de l’image, par ex. 320x320 (par défaut&#xa0;: celle de la vidéo).</translation>
    </message>
    <message>
        <source>The image file to write (PNG).</source>
        <translation>Le fichier image à écrire (PNG).</translation>
    </message>
    <message>
        <source>--at needs a number of seconds, not &apos;%1&apos;</source>
        <translation>--at attend un nombre de secondes, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max needs a size like 320x320, not &apos;%1&apos;</source>
        <translation>--max attend une taille comme 320x320, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--output FILE.png is required</source>
        <translation>--output FILE.png est obligatoire</translation>
    </message>
    <message>
        <source>%1: no image could be read at %2 s</source>
        <translation>%1&#xa0;: aucune image n’a pu être lue à %2 s</translation>
    </message>
    <message>
        <source>bitmap subtitles, which MP4 cannot hold</source>
        <translation>sous-titres bitmap, que le MP4 ne peut pas contenir</translation>
    </message>
    <message>
        <source>subtitles in a format that cannot be read</source>
        <translation>sous-titres dans un format qui ne peut pas être lu</translation>
    </message>
    <message>
        <source>a further video track: a part has one</source>
        <translation>une autre piste vidéo&#xa0;: une partie n’en a qu’une</translation>
    </message>
    <message>
        <source>a data track (timecode, telemetry)</source>
        <translation>une piste de données (timecode, télémétrie)</translation>
    </message>
    <message>
        <source>an attached file or picture</source>
        <translation>un fichier ou une image joints</translation>
    </message>
    <message>
        <source>Not kept in the parts:
</source>
        <translation>Non conservé dans les parties&#xa0;:
</translation>
    </message>
    <message>
        <source>Original:  %1
</source>
        <translation>Original&#xa0;:  %1
</translation>
    </message>
    <message>
        <source>Plays exactly in apps that honour edit lists</source>
        <translation>Lu exactement seulement par les apps qui respectent les listes de montage</translation>
    </message>
    <message>
        <source>Plays exactly in every player</source>
        <translation>Lu exactement par tous les lecteurs</translation>
    </message>
    <message>
        <source>length: cut where the part length (or size) ends; pause: move each cut back, by at most a quarter of the part length and 15 s, to the quietest moment of the sound; keyframe: at the original quality, end each part just before the last keyframe it reaches, so that nothing is re-encoded (default length).</source>
        <translation>length : couper là où finit la durée (ou la taille) de la partie ; pause : avancer chaque coupe, d’au plus un quart de la durée de la partie et 15 s, au moment le plus calme du son ; keyframe : en qualité originale, finir chaque partie juste avant la dernière image clé qu’elle atteint, pour ne rien réencoder (par défaut length).</translation>
    </message>
    <message>
        <source>Print {&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} as JSON on stdout; with several inputs {&quot;videos&quot;: [one such object with &quot;input&quot; and &quot;folder&quot;, or {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</source>
        <translation>Affiche {&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} en JSON sur stdout&#xa0;; avec plusieurs entrées {&quot;videos&quot;: [un tel objet avec &quot;input&quot; et &quot;folder&quot;, ou {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</translation>
    </message>
    <message>
        <source>--cut-at is length, pause or keyframe, not &apos;%1&apos;</source>
        <translation>--cut-at vaut length, pause ou keyframe, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>note: the parts of %1 play exactly in apps that honour edit lists: the frames before each part&apos;s first keyframe could not be re-encoded to match, and are hidden by its edit list</source>
        <translation>remarque&#xa0;: les parties de %1 ne sont lues exactement que par les apps qui respectent les listes de montage&#xa0;: les images avant la première image clé de chaque partie n’ont pas pu être réencodées à l’identique et sont masquées par sa liste de montage</translation>
    </message>
    <message>
        <source>note: the parts of %1 do not keep:
%2</source>
        <translation>remarque&#xa0;: les parties de %1 ne conservent pas&#xa0;:
%2</translation>
    </message>
    <message>
        <source>Part %1/~%2 </source>
        <translation>Partie %1/~%2 </translation>
    </message>
</context>
</TS>
