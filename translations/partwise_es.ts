<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Alert</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CameraPermission</name>
    <message>
        <source>Camera access is required to make full use of this app.</source>
        <translation>Se necesita acceso a la cámara para aprovechar al máximo esta aplicación.</translation>
    </message>
    <message>
        <source>Microphone access is required to make full use of this app.</source>
        <translation>Se necesita acceso al micrófono para aprovechar al máximo esta aplicación.</translation>
    </message>
</context>
<context>
    <name>ChoiceSheet</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ConversionProgressContent</name>
    <message>
        <source>Converting…</source>
        <translation>Convirtiendo…</translation>
    </message>
</context>
<context>
    <name>CrossPromoApps</name>
    <message>
        <source>Open in the store</source>
        <translation>Abrir en la tienda</translation>
    </message>
</context>
<context>
    <name>CustomTimeSheet</name>
    <message>
        <source>Custom Time Dialog</source>
        <translation>Duración personalizada</translation>
    </message>
    <message>
        <source>Choose split duration</source>
        <translation>Elige la duración de las partes</translation>
    </message>
    <message>
        <source>  Select Time</source>
        <translation>  Elegir tiempo</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Ir</translation>
    </message>
</context>
<context>
    <name>DocumentsFolder</name>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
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
        <translation>Mostrar</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>CUT TO FIT YOUR STORY</source>
        <translation>CORTADO A LA MEDIDA DE TU HISTORIA</translation>
    </message>
</context>
<context>
    <name>HomeViewModel</name>
    <message>
        <source>Parts of up to %1</source>
        <translation>Partes de hasta %1</translation>
    </message>
    <message>
        <source>Parts of a length you choose</source>
        <translation>Partes de la duración que elijas</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Introducción</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>OnboardingViewModel</name>
    <message>
        <source>Split Any Video</source>
        <translation>Divide cualquier vídeo</translation>
    </message>
    <message>
        <source>Turn long videos into perfectly sized clips in just a few taps.</source>
        <translation>Convierte vídeos largos en clips de la duración justa con solo unos clics.</translation>
    </message>
    <message>
        <source>Made for Social</source>
        <translation>Hecho para redes sociales</translation>
    </message>
    <message>
        <source>Ready-made lengths for WhatsApp, Instagram, Facebook, Snapchat &amp; Telegram.</source>
        <translation>Duraciones listas para WhatsApp, Instagram, Facebook, Snapchat y Telegram.</translation>
    </message>
    <message>
        <source>Your Rules</source>
        <translation>Tus reglas</translation>
    </message>
    <message>
        <source>Prefer a custom length? Pick any duration and split your way.</source>
        <translation>¿Prefieres una duración personalizada? Elige cualquier duración y divide a tu manera.</translation>
    </message>
    <message>
        <source>Share Instantly</source>
        <translation>Comparte al instante</translation>
    </message>
    <message>
        <source>Export your clips and post them anywhere with a single tap.</source>
        <translation>Exporta tus clips y publícalos donde quieras con un solo clic.</translation>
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
        <translation>1 minuto</translation>
    </message>
    <message numerus="yes">
        <source>%1 minutes</source>
        <translation>
            <numerusform>%1 minuto</numerusform>
            <numerusform>%1 minutos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1m</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 segundo</translation>
    </message>
    <message numerus="yes">
        <source>%1 seconds</source>
        <translation>
            <numerusform>%1 segundo</numerusform>
            <numerusform>%1 segundos</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Zero KB</source>
        <translation>Cero KB</translation>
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
        <translation>Reproducir vídeo</translation>
    </message>
</context>
<context>
    <name>ProcessingOverlay</name>
    <message>
        <source>Converting…</source>
        <translation>Convirtiendo…</translation>
    </message>
    <message>
        <source>Processing…</source>
        <translation>Procesando…</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Cancelando…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>QualityDialog</name>
    <message>
        <source>Choose Quality</source>
        <translation>Elige la calidad</translation>
    </message>
    <message>
        <source>Keep each part under</source>
        <translation>Tamaño máximo por parte</translation>
    </message>
    <message>
        <source>For example 10 MB</source>
        <translation>Por ejemplo, 10 MB</translation>
    </message>
    <message>
        <source>Largest size of a part</source>
        <translation>Tamaño máximo de una parte</translation>
    </message>
    <message>
        <source>Cut at a pause</source>
        <translation>Cortar en pausas</translation>
    </message>
    <message>
        <source>Cut at keyframes</source>
        <translation>Cortar en fotogramas clave</translation>
    </message>
</context>
<context>
    <name>ReportingPartReverser</name>
    <message>
        <source>The reversal stopped</source>
        <translation>La inversión se detuvo</translation>
    </message>
    <message>
        <source>Reversed copy ready</source>
        <translation>Copia invertida lista</translation>
    </message>
    <message>
        <source>%1, reversed, is ready to play and share.</source>
        <translation>%1, invertida, está lista para reproducir y compartir.</translation>
    </message>
</context>
<context>
    <name>ReportingSplitEngine</name>
    <message>
        <source>Parts ready</source>
        <translation>Partes listas</translation>
    </message>
    <message>
        <source>Your part is ready to save and share.</source>
        <translation>Tu parte está lista para guardar y compartir.</translation>
    </message>
    <message numerus="yes">
        <source>%n parts ready to save and share.</source>
        <translation>
            <numerusform>%n parte lista para guardar y compartir.</numerusform>
            <numerusform>%n partes listas para guardar y compartir.</numerusform>
        </translation>
    </message>
    <message>
        <source>The split stopped</source>
        <translation>La división se detuvo</translation>
    </message>
</context>
<context>
    <name>ReversedVideoView</name>
    <message>
        <source>Reverse</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Usar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Error al exportar</translation>
    </message>
    <message>
        <source>Making the reversed copy</source>
        <translation>Creando la copia invertida</translation>
    </message>
</context>
<context>
    <name>SeekBar</name>
    <message>
        <source>Playback position</source>
        <translation>Posición de reproducción</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
</context>
<context>
    <name>SelectVideoView</name>
    <message>
        <source>Select Video</source>
        <translation>Seleccionar vídeo</translation>
    </message>
    <message>
        <source>Choose Your Video</source>
        <translation>Elige tu vídeo</translation>
    </message>
    <message>
        <source>Select from Photos or record a new video</source>
        <translation>Abre un archivo de vídeo o graba un vídeo nuevo</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Record a new video</source>
        <translation>Grabar un vídeo nuevo</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galería</translation>
    </message>
    <message>
        <source>Choose from your library</source>
        <translation>Elegir de tus archivos</translation>
    </message>
    <message>
        <source>Choose a Video</source>
        <translation>Elige un vídeo</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vídeos</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Processing Failed</source>
        <translation>Error al procesar</translation>
    </message>
</context>
<context>
    <name>SelectVideoViewModel</name>
    <message>
        <source>Your video fits in a single part.</source>
        <translation>Tu vídeo cabe en una sola parte.</translation>
    </message>
    <message numerus="yes">
        <source>Split into %n parts of up to %1 each.</source>
        <translation>
            <numerusform>Se dividirá en %n parte de hasta %1.</numerusform>
            <numerusform>Se dividirá en %n partes de hasta %1 cada una.</numerusform>
        </translation>
    </message>
    <message>
        <source>All split videos will be prepared at this quality. Export will be ready immediately afterward.</source>
        <translation>Todas las partes se prepararán con esta calidad. Podrás exportarlas justo después.</translation>
    </message>
    <message>
        <source>Original (Preserve HDR/Dolby Vision)</source>
        <translation>Original (conserva HDR/Dolby Vision)</translation>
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
        <translation>Pequeña (540p)</translation>
    </message>
    <message>
        <source>Part %1 of %2</source>
        <translation>Parte %1 de %2</translation>
    </message>
    <message>
        <source>You don&apos;t have camera</source>
        <translation>No se encontró ninguna cámara.</translation>
    </message>
    <message numerus="yes">
        <source>%n videos, each split into parts of up to %1.</source>
        <translation>
            <numerusform>%n vídeo, dividido en partes de hasta %1.</numerusform>
            <numerusform>%n vídeos, cada uno dividido en partes de hasta %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Split into %n or more parts of up to %1, each under %2.</source>
        <translation>
            <numerusform>Se dividirá en %n o más partes de hasta %1, cada una de menos de %2.</numerusform>
            <numerusform>Se dividirá en %n o más partes de hasta %1, cada una de menos de %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>limit too small</source>
        <translation>límite demasiado pequeño</translation>
    </message>
    <message>
        <source>%1 parts ≤ %2</source>
        <translation>%1 partes ≤ %2</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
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
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Type a size such as 10 MB, 800 kB or 1 GB.</source>
        <translation>Escribe un tamaño como 10 MB, 800 kB o 1 GB.</translation>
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
        <translation>Pequeña</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video. Choose a larger size.</source>
        <translation>Las partes de menos de %1 no pueden contener ni un segundo de este vídeo. Elige un tamaño mayor.</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video at %2. Choose a larger size or another quality.</source>
        <translation>Las partes de menos de %1 no pueden contener ni un segundo de este vídeo en calidad %2. Elige un tamaño mayor u otra calidad.</translation>
    </message>
    <message>
        <source>Video %1 of %2</source>
        <translation>Vídeo %1 de %2</translation>
    </message>
    <message>
        <source>Video %1 of %2 · Part %3 of %4</source>
        <translation>Vídeo %1 de %2 · Parte %3 de %4</translation>
    </message>
    <message>
        <source>Bitmap subtitles can&apos;t be kept in the parts.</source>
        <translation>Los subtítulos de mapa de bits no se pueden conservar en las partes.</translation>
    </message>
    <message>
        <source>Original: Plays exactly in apps that honour edit lists.</source>
        <translation>Original: se reproduce con exactitud solo en las apps que respetan las listas de edición.</translation>
    </message>
    <message>
        <source>about %1 parts ≤ %2</source>
        <translation>unas %1 partes ≤ %2</translation>
    </message>
    <message>
        <source>Video %1 of %2 · Part %3 of about %4</source>
        <translation>Vídeo %1 de %2 · Parte %3 de unas %4</translation>
    </message>
    <message>
        <source>Part %1 of about %2</source>
        <translation>Parte %1 de unas %2</translation>
    </message>
    <message>
        <source>Subtitles in an unknown format can&apos;t be kept in the parts.</source>
        <translation>Los subtítulos en un formato desconocido no se pueden conservar en las partes.</translation>
    </message>
    <message>
        <source>Only the first video track is kept in the parts.</source>
        <translation>En las partes solo se conserva la primera pista de vídeo.</translation>
    </message>
    <message>
        <source>Timecode and sensor data tracks can&apos;t be kept in the parts.</source>
        <translation>Las pistas de código de tiempo y de datos de sensores no se pueden conservar en las partes.</translation>
    </message>
    <message>
        <source>Attached files (fonts, cover pictures) can&apos;t be kept in the parts.</source>
        <translation>Los archivos adjuntos (fuentes, imágenes de portada) no se pueden conservar en las partes.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Suggestion / Issue</source>
        <translation>Sugerencia / Problema</translation>
    </message>
    <message>
        <source>Rate App</source>
        <translation>Valorar la aplicación</translation>
    </message>
    <message>
        <source>Share App</source>
        <translation>Compartir la aplicación</translation>
    </message>
    <message>
        <source>More Apps</source>
        <translation>Más aplicaciones</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Condiciones de uso</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>EULA</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>Version %1 (Build %2)</source>
        <translation>Versión %1 (compilación %2)</translation>
    </message>
</context>
<context>
    <name>ShareSheetController</name>
    <message>
        <source>Save to Folder…</source>
        <translation>Guardar en una carpeta…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Mostrar en la carpeta</translation>
    </message>
    <message>
        <source>Save to Videos</source>
        <translation>Guardar en Vídeos</translation>
    </message>
</context>
<context>
    <name>ShareSheetView</name>
    <message>
        <source>Save to Folder</source>
        <translation>Guardar en una carpeta</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Trabajando…</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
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
        <translation>Personalizada</translation>
    </message>
</context>
<context>
    <name>VideoPartRow</name>
    <message>
        <source>Reverse</source>
        <translation>Invertir</translation>
    </message>
</context>
<context>
    <name>VideoPartsView</name>
    <message>
        <source>Export Selected</source>
        <translation>Exportar selección</translation>
    </message>
    <message>
        <source>Export All</source>
        <translation>Exportar todo</translation>
    </message>
    <message>
        <source>All parts stay in order: Photos uses consecutive times, and shared files are numbered 001, 002, and so on.</source>
        <translation>Todas las partes mantienen su orden: la carpeta Vídeos recibe horas consecutivas y los archivos compartidos se numeran 001, 002, etc.</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <translation>Usa Guardar en Vídeos para colocar las exportaciones en orden en tu carpeta Vídeos.</translation>
    </message>
    <message>
        <source>Reversing…</source>
        <translation>Invirtiendo…</translation>
    </message>
    <message>
        <source>Save to Photos</source>
        <translation>Guardar en Vídeos</translation>
    </message>
    <message>
        <source>Share Selected</source>
        <translation>Compartir selección</translation>
    </message>
    <message>
        <source>Choose how to export all video parts.</source>
        <translation>Elige cómo exportar todas las partes.</translation>
    </message>
    <message>
        <source>Save All to Photos</source>
        <translation>Guardar todo en Vídeos</translation>
    </message>
    <message>
        <source>Share All</source>
        <translation>Compartir todo</translation>
    </message>
    <message>
        <source>Leave without saving?</source>
        <translation>¿Salir sin guardar?</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <comment>hint under the export buttons</comment>
        <translation>Usa Guardar en Vídeos para colocar las exportaciones en orden en tu carpeta Vídeos.</translation>
    </message>
</context>
<context>
    <name>VideoPartsViewModel</name>
    <message numerus="yes">
        <source>%n parts</source>
        <translation>
            <numerusform>%n parte</numerusform>
            <numerusform>%n partes</numerusform>
        </translation>
    </message>
    <message>
        <source>Partwise</source>
        <translation>Partwise</translation>
    </message>
    <message>
        <source>Selected video was saved to Photos under Today.</source>
        <translation>El vídeo seleccionado se guardó en la carpeta Vídeos.</translation>
    </message>
    <message>
        <source>Selected video exported.</source>
        <translation>El vídeo seleccionado se exportó.</translation>
    </message>
    <message>
        <source>All video parts were saved under Today in sequence.</source>
        <translation>Todas las partes se guardaron en orden en la carpeta Vídeos.</translation>
    </message>
    <message>
        <source>All video parts were exported in sequence.</source>
        <translation>Todas las partes se exportaron en orden.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Error al exportar</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 de %3</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <translation>%1, seleccionado</translation>
    </message>
    <message>
        <source>Not Every Video Was Split</source>
        <translation>No se dividieron todos los vídeos</translation>
    </message>
    <message>
        <source>The parts of %1 were saved.</source>
        <translation>Se guardaron las partes de %1.</translation>
    </message>
    <message>
        <source>%1 was not split: %2</source>
        <translation>%1 no se dividió: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n parts will be removed.</source>
        <translation>
            <numerusform>Se eliminará %n parte.</numerusform>
            <numerusform>Se eliminarán %n partes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VideoPicker</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
</context>
<context>
    <name>VideoPlayer</name>
    <message>
        <source>Video</source>
        <translation>Vídeo</translation>
    </message>
</context>
<context>
    <name>WelcomeView</name>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>LONG VIDEOS, STORY-SIZED</source>
        <translation>VÍDEOS LARGOS, A LA MEDIDA DE TUS HISTORIAS</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Also from us</source>
        <translation>También de nosotros</translation>
    </message>
</context>
<context>
    <name>base::errors</name>
    <message>
        <source>The export was interrupted.</source>
        <translation>La exportación se interrumpió.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>La operación se canceló.</translation>
    </message>
    <message>
        <source>The video file could not be read.</source>
        <translation>No se pudo leer el archivo de vídeo.</translation>
    </message>
    <message>
        <source>The file has no video track.</source>
        <translation>El archivo no tiene pista de vídeo.</translation>
    </message>
    <message>
        <source>The video could not be decoded.</source>
        <translation>No se pudo decodificar el vídeo.</translation>
    </message>
    <message>
        <source>The video could not be converted.</source>
        <translation>No se pudo convertir el vídeo.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>No se pudo guardar el vídeo.</translation>
    </message>
    <message>
        <source>There is not enough free space to save the video.</source>
        <translation>No hay suficiente espacio libre para guardar el vídeo.</translation>
    </message>
    <message>
        <source>The video file could not be found.</source>
        <translation>No se encontró el archivo de vídeo.</translation>
    </message>
    <message>
        <source>The video file is empty.</source>
        <translation>El archivo de vídeo está vacío.</translation>
    </message>
    <message>
        <source>The file is not a video that can be read.</source>
        <translation>El archivo no es un vídeo que se pueda leer.</translation>
    </message>
    <message>
        <source>This kind of file is not supported. Choose a video recorded by a phone, a camera or a computer.</source>
        <translation>Este tipo de archivo no es compatible. Elige un vídeo grabado con un teléfono, una cámara o un ordenador.</translation>
    </message>
    <message>
        <source>The video file is incomplete or damaged.</source>
        <translation>El archivo de vídeo está incompleto o dañado.</translation>
    </message>
    <message>
        <source>The video&apos;s format cannot be kept in the original quality. Choose 1080p, 720p or 540p to convert it.</source>
        <translation>El formato del vídeo no se puede mantener en la calidad original. Elige 1080p, 720p o 540p para convertirlo.</translation>
    </message>
    <message>
        <source>The time range lies outside the video.</source>
        <translation>El intervalo de tiempo está fuera del vídeo.</translation>
    </message>
    <message>
        <source>The video duration could not be read.</source>
        <translation>No se pudo leer la duración del vídeo.</translation>
    </message>
    <message>
        <source>One or more video parts could not be found.</source>
        <translation>No se encontraron una o más partes del vídeo.</translation>
    </message>
    <message>
        <source>Photos access is required to save videos.</source>
        <translation>Se necesita acceso a la carpeta Vídeos para guardar vídeos.</translation>
    </message>
    <message>
        <source>The size limit is too small for one second of this video. Choose a larger size limit.</source>
        <translation>El límite de tamaño es demasiado pequeño para un segundo de este vídeo. Elige un límite mayor.</translation>
    </message>
    <message>
        <source>The video could not be processed.</source>
        <translation>No se pudo procesar el vídeo.</translation>
    </message>
    <message>
        <source>The size limit is too small for the longest stretch from one keyframe to the next in this video, which the original quality cannot cut. Choose a larger size limit or 1080p, 720p or 540p.</source>
        <translation>El límite de tamaño es demasiado pequeño para el tramo más largo entre un fotograma clave y el siguiente de este vídeo, que la calidad original no puede cortar. Elige un límite mayor o 1080p, 720p o 540p.</translation>
    </message>
    <message>
        <source>Video should be greater than 1 second.</source>
        <translation>El vídeo debe durar más de 1 segundo.</translation>
    </message>
    <message>
        <source>Saving was stopped.</source>
        <translation>Se detuvo el guardado.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>“%1” could not be copied to %2: %3</source>
        <translation>No se pudo copiar «%1» a %2: %3</translation>
    </message>
    <message>
        <source>The creation date of “%1” could not be written: %2</source>
        <translation>No se pudo escribir la fecha de creación de «%1»: %2</translation>
    </message>
    <message>
        <source>The date of “%1” could not be set: %2</source>
        <translation>No se pudo establecer la fecha de «%1»: %2</translation>
    </message>
    <message>
        <source>“%1” could not be added to %2.</source>
        <translation>No se pudo añadir «%1» a %2.</translation>
    </message>
    <message>
        <source>The videos could not be written to the disk in %1: %2</source>
        <translation>Los vídeos no se pudieron escribir en el disco en %1: %2</translation>
    </message>
    <message>
        <source>This cannot be shared that way.</source>
        <translation>Esto no se puede compartir de esa forma.</translation>
    </message>
    <message>
        <source>Choose a folder on this computer.</source>
        <translation>Elige una carpeta de este equipo.</translation>
    </message>
    <message>
        <source>%1 could not be found.</source>
        <translation>No se encontró %1.</translation>
    </message>
    <message>
        <source>The clipboard could not take the files.</source>
        <translation>No se pudieron copiar los archivos al portapapeles.</translation>
    </message>
    <message>
        <source>No application could open %1.</source>
        <translation>Ninguna aplicación pudo abrir %1.</translation>
    </message>
    <message>
        <source>No file manager could show %1.</source>
        <translation>Ningún gestor de archivos pudo mostrar %1.</translation>
    </message>
    <message>
        <source>the file is gone.</source>
        <translation>el archivo ya no existe.</translation>
    </message>
    <message>
        <source>there is not enough free space.</source>
        <translation>no hay suficiente espacio libre.</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>No se pudo copiar %1: %2</translation>
    </message>
    <message>
        <source>Nothing was saved to %1. %2</source>
        <translation>No se guardó nada en %1. %2</translation>
    </message>
    <message>
        <source>%1 of %2 files were saved to %3: %4. %5</source>
        <translation>Se guardaron %1 de %2 archivos en %3: %4. %5</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Try &apos;partwise-cli %1 --help&apos;.
</source>
        <translation>Prueba &apos;partwise-cli %1 --help&apos;.
</translation>
    </message>
    <message>
        <source>missing input file</source>
        <translation>falta el archivo de entrada</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado &apos;%1&apos;</translation>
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
        <translation>Uso: partwise-cli &lt;orden&gt; [opciones]

Órdenes:
  split INPUT      divide un vídeo en partes numeradas de como máximo N segundos
  probe INPUT      muestra la duración, el tamaño, los flujos y las partes previstas de un vídeo
  thumbnail INPUT  escribe el fotograma de un instante como imagen PNG
  reverse INPUT    escribe una copia que se reproduce al revés
  save FILE...     añade vídeos a la biblioteca de vídeos en orden

Ejecuta &apos;partwise-cli &lt;orden&gt; --help&apos; para ver las opciones de una orden.
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no se indicó ninguna orden</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>orden desconocida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Shows what INPUT holds and how it would be split.</source>
        <translation>Muestra qué contiene INPUT y cómo se dividiría.</translation>
    </message>
    <message>
        <source>The video to look at.</source>
        <translation>El vídeo que se examina.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60).</source>
        <translation>Duración de las partes en segundos, al menos 1 (predeterminado 60).</translation>
    </message>
    <message>
        <source>Print the result as JSON on stdout.</source>
        <translation>Imprime el resultado como JSON en stdout.</translation>
    </message>
    <message>
        <source>--seconds needs a number of at least 1, not &apos;%1&apos;</source>
        <translation>--seconds necesita un número de al menos 1, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>File:      %1
</source>
        <translation>Archivo:   %1
</translation>
    </message>
    <message>
        <source>Duration:  %1 s (%2)
</source>
        <translation>Duración:  %1 s (%2)
</translation>
    </message>
    <message>
        <source>Size:      %1 (%2 bytes)
</source>
        <translation>Tamaño:    %1 (%2 bytes)
</translation>
    </message>
    <message>
        <source>Rotation:  %1°
</source>
        <translation>Rotación:  %1°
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
        <translation>Flujos:
</translation>
    </message>
    <message>
        <source>Parts of %1: %2
</source>
        <translation>Partes de %1: %2
</translation>
    </message>
    <message>
        <source>Part %1/%2 </source>
        <translation>Parte %1/%2 </translation>
    </message>
    <message>
        <source>%1%  %2 left</source>
        <translation>%1%  quedan %2</translation>
    </message>
    <message>
        <source>Writes a copy of INPUT that plays backwards, sound included.</source>
        <translation>Escribe una copia de INPUT que se reproduce al revés, con sonido.</translation>
    </message>
    <message>
        <source>The video.</source>
        <translation>El vídeo.</translation>
    </message>
    <message>
        <source>The file to write (.m4v).</source>
        <translation>El archivo que se escribe (.m4v).</translation>
    </message>
    <message>
        <source>--output FILE.m4v is required</source>
        <translation>--output FILE.m4v es obligatorio</translation>
    </message>
    <message>
        <source>--output must name an .m4v file</source>
        <translation>--output debe indicar un archivo .m4v</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: no existe el archivo</translation>
    </message>
    <message>
        <source>%1: the output would replace its own input</source>
        <translation>%1: la salida reemplazaría su propia entrada</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: no existe la carpeta</translation>
    </message>
    <message>
        <source>Adds the videos to the video library in the order given, dated one after another so that they sort in that order, ending now. All or nothing: on failure no video is added. Existing files are never replaced.</source>
        <translation>Añade los vídeos a la biblioteca de vídeos en el orden dado, con fechas consecutivas que terminan ahora para que se ordenen así. Todo o nada: si algo falla, no se añade ningún vídeo. Nunca se reemplazan archivos existentes.</translation>
    </message>
    <message>
        <source>The videos, first one first.</source>
        <translation>Los vídeos, el primero primero.</translation>
    </message>
    <message>
        <source>The library folder (default: %1).</source>
        <translation>La carpeta de la biblioteca de vídeos (predeterminada: %1).</translation>
    </message>
    <message>
        <source>Print {&quot;library&quot;, &quot;files&quot;} as JSON on stdout.</source>
        <translation>Imprime {&quot;library&quot;, &quot;files&quot;} como JSON en stdout.</translation>
    </message>
    <message>
        <source>%1 would be overwritten by its own part; move it or choose another --output folder</source>
        <translation>%1 se sobrescribiría con su propia parte; muévelo o elige otra carpeta con --output</translation>
    </message>
    <message>
        <source>%1 already exists; use --force to replace existing part files</source>
        <translation>%1 ya existe; usa --force para reemplazar los archivos de partes existentes</translation>
    </message>
    <message>
        <source>cannot create the output folder %1</source>
        <translation>no se puede crear la carpeta de salida %1</translation>
    </message>
    <message>
        <source>Cuts INPUT into consecutive parts of at most the part length (and size), written as &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... into the output folder. With several inputs, each video&apos;s parts go into a folder of their own inside it, named after the video; a video that fails does not stop the others, and the exit status is 0 only when all succeeded.</source>
        <translation>Divide INPUT en partes consecutivas de como máximo la duración de parte (y el tamaño), escritas como &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... en la carpeta de salida. Con varias entradas, las partes de cada vídeo van a una carpeta propia dentro de ella, con el nombre del vídeo; un vídeo que falla no detiene a los demás, y el estado de salida es 0 solo si todos tienen éxito.</translation>
    </message>
    <message>
        <source>The videos to split, one or more.</source>
        <translation>Los vídeos que se dividen, uno o más.</translation>
    </message>
    <message>
        <source>Use the part length of a target: whatsapp, facebook, instagram, snapchat or telegram.</source>
        <translation>Usa la duración de parte de un destino: whatsapp, facebook, instagram, snapchat o telegram.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60; wins over --platform).</source>
        <translation>Duración de las partes en segundos, al menos 1 (predeterminado 60; prevalece sobre --platform).</translation>
    </message>
    <message>
        <source>Largest size of a part as written, with k, M or G in powers of 1000 (16M = 16000000 bytes); a part ends early where the next frame would pass it (default: no limit).</source>
        <translation>Tamaño máximo de una parte escrita, con k, M o G en potencias de 1000 (16M = 16000000 bytes); una parte termina antes donde el siguiente fotograma lo superaría (predeterminado: sin límite).</translation>
    </message>
    <message>
        <source>original (streams copied, nothing re-encoded), 1080p, 720p or 540p (default original).</source>
        <translation>original (flujos copiados, nada se recodifica), 1080p, 720p o 540p (predeterminado original).</translation>
    </message>
    <message>
        <source>Folder for the part files (default: the current folder).</source>
        <translation>Carpeta para los archivos de partes (predeterminada: la carpeta actual).</translation>
    </message>
    <message>
        <source>Replace existing part files.</source>
        <translation>Reemplaza los archivos de partes existentes.</translation>
    </message>
    <message>
        <source>unknown platform &apos;%1&apos;</source>
        <translation>plataforma desconocida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max-size needs a size such as 16M, 25M or 800k, not &apos;%1&apos;</source>
        <translation>--max-size necesita un tamaño como 16M, 25M o 800k, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown quality &apos;%1&apos;</source>
        <translation>calidad desconocida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>note: the sound of %1 was converted to AAC, as MP4 files cannot hold its format; the pictures are copied as they are</source>
        <translation>nota: el sonido de %1 se convirtió a AAC, ya que los archivos MP4 no admiten su formato; las imágenes se copian tal cual</translation>
    </message>
    <message>
        <source>Writes the frame of INPUT shown at a time as an image.</source>
        <translation>Escribe como imagen el fotograma de INPUT que se muestra en un instante.</translation>
    </message>
    <message>
        <source>Time in seconds (default 0).</source>
        <translation>Tiempo en segundos (predeterminado 0).</translation>
    </message>
    <message>
        <source>Largest size of the image, e.g. 320x320 (default: the video&apos;s).</source>
        <translation>Tamaño máximo de la imagen, p. ej. 320x320 (predeterminado: el del vídeo).</translation>
    </message>
    <message>
        <source>The image file to write (PNG).</source>
        <translation>El archivo de imagen que se escribe (PNG).</translation>
    </message>
    <message>
        <source>--at needs a number of seconds, not &apos;%1&apos;</source>
        <translation>--at necesita un número de segundos, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max needs a size like 320x320, not &apos;%1&apos;</source>
        <translation>--max necesita un tamaño como 320x320, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--output FILE.png is required</source>
        <translation>--output FILE.png es obligatorio</translation>
    </message>
    <message>
        <source>%1: no image could be read at %2 s</source>
        <translation>%1: no se pudo leer ninguna imagen en %2 s</translation>
    </message>
    <message>
        <source>bitmap subtitles, which MP4 cannot hold</source>
        <translation>subtítulos de mapa de bits, que MP4 no admite</translation>
    </message>
    <message>
        <source>subtitles in a format that cannot be read</source>
        <translation>subtítulos en un formato que no se puede leer</translation>
    </message>
    <message>
        <source>a further video track: a part has one</source>
        <translation>otra pista de vídeo: una parte tiene solo una</translation>
    </message>
    <message>
        <source>a data track (timecode, telemetry)</source>
        <translation>una pista de datos (código de tiempo, telemetría)</translation>
    </message>
    <message>
        <source>an attached file or picture</source>
        <translation>un archivo o una imagen adjuntos</translation>
    </message>
    <message>
        <source>Not kept in the parts:
</source>
        <translation>No se conserva en las partes:
</translation>
    </message>
    <message>
        <source>note: the parts of %1 do not keep:
%2</source>
        <translation>nota: las partes de %1 no conservan:
%2</translation>
    </message>
    <message>
        <source>length: cut where the part length (or size) ends; pause: move each cut back, by at most a quarter of the part length and 15 s, to the quietest moment of the sound; keyframe: at the original quality, end each part just before the last keyframe it reaches, so that nothing is re-encoded (default length).</source>
        <translation>length: cortar donde termina la duración (o el tamaño) de la parte; pause: adelantar cada corte, como mucho un cuarto de la duración de la parte y 15 s, al momento más silencioso del sonido; keyframe: en calidad original, terminar cada parte justo antes del último fotograma clave que alcanza, para no volver a codificar nada (por defecto length).</translation>
    </message>
    <message>
        <source>--cut-at is length, pause or keyframe, not &apos;%1&apos;</source>
        <translation>--cut-at es length, pause o keyframe, no &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Original:  %1
</source>
        <translation>Original:  %1
</translation>
    </message>
    <message>
        <source>Plays exactly in apps that honour edit lists</source>
        <translation>Se reproduce con exactitud solo en las apps que respetan las listas de edición</translation>
    </message>
    <message>
        <source>Plays exactly in every player</source>
        <translation>Se reproduce con exactitud en cualquier reproductor</translation>
    </message>
    <message>
        <source>Print {&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} as JSON on stdout; with several inputs {&quot;videos&quot;: [one such object with &quot;input&quot; and &quot;folder&quot;, or {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</source>
        <translation>Imprime {&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} como JSON en stdout; con varias entradas {&quot;videos&quot;: [un objeto así con &quot;input&quot; y &quot;folder&quot;, o {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</translation>
    </message>
    <message>
        <source>note: the parts of %1 play exactly in apps that honour edit lists: the frames before each part&apos;s first keyframe could not be re-encoded to match, and are hidden by its edit list</source>
        <translation>nota: las partes de %1 se reproducen con exactitud solo en las apps que respetan las listas de edición: los fotogramas anteriores al primer fotograma clave de cada parte no se pudieron volver a codificar de forma igual y los oculta su lista de edición</translation>
    </message>
    <message>
        <source>Part %1/~%2 </source>
        <translation>Parte %1/~%2 </translation>
    </message>
</context>
</TS>
