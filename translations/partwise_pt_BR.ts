<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Alert</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation>O acesso à câmera é necessário para aproveitar todos os recursos deste app.</translation>
    </message>
    <message>
        <source>Microphone access is required to make full use of this app.</source>
        <translation>O acesso ao microfone é necessário para aproveitar todos os recursos deste app.</translation>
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
        <translation>Convertendo…</translation>
    </message>
</context>
<context>
    <name>CrossPromoApps</name>
    <message>
        <source>Open in the store</source>
        <translation>Abrir na loja</translation>
    </message>
</context>
<context>
    <name>CustomTimeSheet</name>
    <message>
        <source>Custom Time Dialog</source>
        <translation>Duração personalizada</translation>
    </message>
    <message>
        <source>Choose split duration</source>
        <translation>Escolha a duração das partes</translation>
    </message>
    <message>
        <source>  Select Time</source>
        <translation>  Escolher tempo</translation>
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
        <translation>NO TAMANHO CERTO PARA O SEU STORY</translation>
    </message>
</context>
<context>
    <name>HomeViewModel</name>
    <message>
        <source>Parts of up to %1</source>
        <translation>Partes de até %1</translation>
    </message>
    <message>
        <source>Parts of a length you choose</source>
        <translation>Partes da duração que você escolher</translation>
    </message>
</context>
<context>
    <name>NavigationBar</name>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Skip</source>
        <translation>Pular</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Começar</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation>Introdução</translation>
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
        <translation>Divida qualquer vídeo</translation>
    </message>
    <message>
        <source>Turn long videos into perfectly sized clips in just a few taps.</source>
        <translation>Transforme vídeos longos em clipes do tamanho certo com poucos cliques.</translation>
    </message>
    <message>
        <source>Made for Social</source>
        <translation>Feito para redes sociais</translation>
    </message>
    <message>
        <source>Ready-made lengths for WhatsApp, Instagram, Facebook, Snapchat &amp; Telegram.</source>
        <translation>Durações prontas para WhatsApp, Instagram, Facebook, Snapchat e Telegram.</translation>
    </message>
    <message>
        <source>Your Rules</source>
        <translation>Suas regras</translation>
    </message>
    <message>
        <source>Prefer a custom length? Pick any duration and split your way.</source>
        <translation>Prefere uma duração personalizada? Escolha qualquer duração e divida do seu jeito.</translation>
    </message>
    <message>
        <source>Share Instantly</source>
        <translation>Compartilhe na hora</translation>
    </message>
    <message>
        <source>Export your clips and post them anywhere with a single tap.</source>
        <translation>Exporte seus clipes e publique em qualquer lugar com um só clique.</translation>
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
        <translation>Reproduzir vídeo</translation>
    </message>
</context>
<context>
    <name>ProcessingOverlay</name>
    <message>
        <source>Converting…</source>
        <translation>Convertendo…</translation>
    </message>
    <message>
        <source>Processing…</source>
        <translation>Processando…</translation>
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
        <translation>Escolha a qualidade</translation>
    </message>
    <message>
        <source>Keep each part under</source>
        <translation>Tamanho máximo por parte</translation>
    </message>
    <message>
        <source>For example 10 MB</source>
        <translation>Por exemplo, 10 MB</translation>
    </message>
    <message>
        <source>Largest size of a part</source>
        <translation>Tamanho máximo de uma parte</translation>
    </message>
    <message>
        <source>Cut at a pause</source>
        <translation>Cortar nas pausas</translation>
    </message>
    <message>
        <source>Cut at keyframes</source>
        <translation>Cortar em quadros-chave</translation>
    </message>
</context>
<context>
    <name>ReportingPartReverser</name>
    <message>
        <source>The reversal stopped</source>
        <translation>A inversão foi interrompida</translation>
    </message>
    <message>
        <source>Reversed copy ready</source>
        <translation>Cópia invertida pronta</translation>
    </message>
    <message>
        <source>%1, reversed, is ready to play and share.</source>
        <translation>%1, invertida, está pronta para reproduzir e compartilhar.</translation>
    </message>
</context>
<context>
    <name>ReportingSplitEngine</name>
    <message>
        <source>Parts ready</source>
        <translation>Partes prontas</translation>
    </message>
    <message>
        <source>Your part is ready to save and share.</source>
        <translation>Sua parte está pronta para salvar e compartilhar.</translation>
    </message>
    <message numerus="yes">
        <source>%n parts ready to save and share.</source>
        <translation>
            <numerusform>%n parte pronta para salvar e compartilhar.</numerusform>
            <numerusform>%n partes prontas para salvar e compartilhar.</numerusform>
        </translation>
    </message>
    <message>
        <source>The split stopped</source>
        <translation>A divisão foi interrompida</translation>
    </message>
</context>
<context>
    <name>ReversedVideoView</name>
    <message>
        <source>Reverse</source>
        <translation>Inverter</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Usar</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Falha ao exportar</translation>
    </message>
    <message>
        <source>Making the reversed copy</source>
        <translation>Criando a cópia invertida</translation>
    </message>
</context>
<context>
    <name>SeekBar</name>
    <message>
        <source>Playback position</source>
        <translation>Posição da reprodução</translation>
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
        <translation>Selecionar vídeo</translation>
    </message>
    <message>
        <source>Choose Your Video</source>
        <translation>Escolha seu vídeo</translation>
    </message>
    <message>
        <source>Select from Photos or record a new video</source>
        <translation>Abra um arquivo de vídeo ou grave um vídeo novo</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Câmera</translation>
    </message>
    <message>
        <source>Record a new video</source>
        <translation>Gravar um vídeo novo</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Galeria</translation>
    </message>
    <message>
        <source>Choose from your library</source>
        <translation>Escolher entre seus arquivos</translation>
    </message>
    <message>
        <source>Choose a Video</source>
        <translation>Escolha um vídeo</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vídeos</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos os arquivos</translation>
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
        <translation>Falha no processamento</translation>
    </message>
</context>
<context>
    <name>SelectVideoViewModel</name>
    <message>
        <source>Your video fits in a single part.</source>
        <translation>Seu vídeo cabe em uma única parte.</translation>
    </message>
    <message numerus="yes">
        <source>Split into %n parts of up to %1 each.</source>
        <translation>
            <numerusform>Dividir em %n parte de até %1.</numerusform>
            <numerusform>Dividir em %n partes de até %1 cada.</numerusform>
        </translation>
    </message>
    <message>
        <source>All split videos will be prepared at this quality. Export will be ready immediately afterward.</source>
        <translation>Todas as partes serão preparadas nesta qualidade. Você poderá exportá-las logo em seguida.</translation>
    </message>
    <message>
        <source>Original (Preserve HDR/Dolby Vision)</source>
        <translation>Original (preserva HDR/Dolby Vision)</translation>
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
        <translation>Pequena (540p)</translation>
    </message>
    <message>
        <source>Part %1 of %2</source>
        <translation>Parte %1 de %2</translation>
    </message>
    <message>
        <source>You don&apos;t have camera</source>
        <translation>Nenhuma câmera foi encontrada.</translation>
    </message>
    <message numerus="yes">
        <source>%n videos, each split into parts of up to %1.</source>
        <translation>
            <numerusform>%n vídeo, dividido em partes de até %1.</numerusform>
            <numerusform>%n vídeos, cada um dividido em partes de até %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Split into %n or more parts of up to %1, each under %2.</source>
        <translation>
            <numerusform>Dividir em %n ou mais partes de até %1, cada uma com menos de %2.</numerusform>
            <numerusform>Dividir em %n ou mais partes de até %1, cada uma com menos de %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>limit too small</source>
        <translation>limite pequeno demais</translation>
    </message>
    <message>
        <source>%1 parts ≤ %2</source>
        <translation>%1 partes ≤ %2</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nenhum</translation>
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
        <translation>Digite um tamanho como 10 MB, 800 kB ou 1 GB.</translation>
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
        <translation>Pequena</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video. Choose a larger size.</source>
        <translation>Partes com menos de %1 não comportam nem um segundo deste vídeo. Escolha um tamanho maior.</translation>
    </message>
    <message>
        <source>Parts under %1 can&apos;t hold one second of this video at %2. Choose a larger size or another quality.</source>
        <translation>Partes com menos de %1 não comportam nem um segundo deste vídeo na qualidade %2. Escolha um tamanho maior ou outra qualidade.</translation>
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
        <translation>Legendas em bitmap não podem ser mantidas nas partes.</translation>
    </message>
    <message>
        <source>Original: Plays exactly in apps that honour edit lists.</source>
        <translation>Original: reproduz com exatidão apenas em apps que respeitam listas de edição.</translation>
    </message>
    <message>
        <source>about %1 parts ≤ %2</source>
        <translation>cerca de %1 partes ≤ %2</translation>
    </message>
    <message>
        <source>Video %1 of %2 · Part %3 of about %4</source>
        <translation>Vídeo %1 de %2 · Parte %3 de cerca de %4</translation>
    </message>
    <message>
        <source>Part %1 of about %2</source>
        <translation>Parte %1 de cerca de %2</translation>
    </message>
    <message>
        <source>Subtitles in an unknown format can&apos;t be kept in the parts.</source>
        <translation>Legendas em um formato desconhecido não podem ser mantidas nas partes.</translation>
    </message>
    <message>
        <source>Only the first video track is kept in the parts.</source>
        <translation>Apenas a primeira faixa de vídeo é mantida nas partes.</translation>
    </message>
    <message>
        <source>Timecode and sensor data tracks can&apos;t be kept in the parts.</source>
        <translation>Faixas de timecode e de dados de sensores não podem ser mantidas nas partes.</translation>
    </message>
    <message>
        <source>Attached files (fonts, cover pictures) can&apos;t be kept in the parts.</source>
        <translation>Arquivos anexados (fontes, imagens de capa) não podem ser mantidos nas partes.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>GENERAL</source>
        <translation>GERAL</translation>
    </message>
    <message>
        <source>LEGAL</source>
        <translation>JURÍDICO</translation>
    </message>
</context>
<context>
    <name>SettingsViewModel</name>
    <message>
        <source>Support</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>Suggestion / Issue</source>
        <translation>Sugestão / Problema</translation>
    </message>
    <message>
        <source>Rate App</source>
        <translation>Avaliar o app</translation>
    </message>
    <message>
        <source>Share App</source>
        <translation>Compartilhar o app</translation>
    </message>
    <message>
        <source>More Apps</source>
        <translation>Mais apps</translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation>Termos de uso</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>EULA</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidade</translation>
    </message>
    <message>
        <source>Version %1 (Build %2)</source>
        <translation>Versão %1 (build %2)</translation>
    </message>
</context>
<context>
    <name>ShareSheetController</name>
    <message>
        <source>Save to Folder…</source>
        <translation>Salvar em uma pasta…</translation>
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
        <translation>Mostrar na pasta</translation>
    </message>
    <message>
        <source>Save to Videos</source>
        <translation>Salvar em Vídeos</translation>
    </message>
</context>
<context>
    <name>ShareSheetView</name>
    <message>
        <source>Save to Folder</source>
        <translation>Salvar em uma pasta</translation>
    </message>
    <message>
        <source>Working…</source>
        <translation>Trabalhando…</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Compartilhar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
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
        <translation>Inverter</translation>
    </message>
</context>
<context>
    <name>VideoPartsView</name>
    <message>
        <source>Export Selected</source>
        <translation>Exportar seleção</translation>
    </message>
    <message>
        <source>Export All</source>
        <translation>Exportar tudo</translation>
    </message>
    <message>
        <source>All parts stay in order: Photos uses consecutive times, and shared files are numbered 001, 002, and so on.</source>
        <translation>Todas as partes ficam em ordem: a pasta Vídeos recebe horários consecutivos, e os arquivos compartilhados são numerados 001, 002 e assim por diante.</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <translation>Use Salvar em Vídeos para colocar as exportações em ordem na sua pasta Vídeos.</translation>
    </message>
    <message>
        <source>Reversing…</source>
        <translation>Invertendo…</translation>
    </message>
    <message>
        <source>Save to Photos</source>
        <translation>Salvar em Vídeos</translation>
    </message>
    <message>
        <source>Share Selected</source>
        <translation>Compartilhar seleção</translation>
    </message>
    <message>
        <source>Choose how to export all video parts.</source>
        <translation>Escolha como exportar todas as partes.</translation>
    </message>
    <message>
        <source>Save All to Photos</source>
        <translation>Salvar tudo em Vídeos</translation>
    </message>
    <message>
        <source>Share All</source>
        <translation>Compartilhar tudo</translation>
    </message>
    <message>
        <source>Leave without saving?</source>
        <translation>Sair sem salvar?</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Manter</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Use Save to Photos to place exports under Today.</source>
        <comment>hint under the export buttons</comment>
        <translation>Use Salvar em Vídeos para colocar as exportações em ordem na sua pasta Vídeos.</translation>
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
        <translation>O vídeo selecionado foi salvo na pasta Vídeos.</translation>
    </message>
    <message>
        <source>Selected video exported.</source>
        <translation>O vídeo selecionado foi exportado.</translation>
    </message>
    <message>
        <source>All video parts were saved under Today in sequence.</source>
        <translation>Todas as partes foram salvas em ordem na pasta Vídeos.</translation>
    </message>
    <message>
        <source>All video parts were exported in sequence.</source>
        <translation>Todas as partes foram exportadas em ordem.</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Export Failed</source>
        <translation>Falha ao exportar</translation>
    </message>
    <message>
        <source>%1, %2 of %3</source>
        <translation>%1, %2 de %3</translation>
    </message>
    <message>
        <source>%1, selected</source>
        <translation>%1, selecionado</translation>
    </message>
    <message>
        <source>Not Every Video Was Split</source>
        <translation>Nem todos os vídeos foram divididos</translation>
    </message>
    <message>
        <source>The parts of %1 were saved.</source>
        <translation>As partes de %1 foram salvas.</translation>
    </message>
    <message>
        <source>%1 was not split: %2</source>
        <translation>%1 não foi dividido: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n parts will be removed.</source>
        <translation>
            <numerusform>%n parte será removida.</numerusform>
            <numerusform>%n partes serão removidas.</numerusform>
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
        <translation>Parar</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Gravar</translation>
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
        <translation>Configurações</translation>
    </message>
    <message>
        <source>LONG VIDEOS, STORY-SIZED</source>
        <translation>VÍDEOS LONGOS, NO TAMANHO DO STORY</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Começar</translation>
    </message>
    <message>
        <source>Also from us</source>
        <translation>Também de nós</translation>
    </message>
</context>
<context>
    <name>base::errors</name>
    <message>
        <source>The export was interrupted.</source>
        <translation>A exportação foi interrompida.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>A operação foi cancelada.</translation>
    </message>
    <message>
        <source>The video file could not be read.</source>
        <translation>Não foi possível ler o arquivo de vídeo.</translation>
    </message>
    <message>
        <source>The file has no video track.</source>
        <translation>O arquivo não tem faixa de vídeo.</translation>
    </message>
    <message>
        <source>The video could not be decoded.</source>
        <translation>Não foi possível decodificar o vídeo.</translation>
    </message>
    <message>
        <source>The video could not be converted.</source>
        <translation>Não foi possível converter o vídeo.</translation>
    </message>
    <message>
        <source>The video could not be saved.</source>
        <translation>Não foi possível salvar o vídeo.</translation>
    </message>
    <message>
        <source>There is not enough free space to save the video.</source>
        <translation>Não há espaço livre suficiente para salvar o vídeo.</translation>
    </message>
    <message>
        <source>The video file could not be found.</source>
        <translation>O arquivo de vídeo não foi encontrado.</translation>
    </message>
    <message>
        <source>The video file is empty.</source>
        <translation>O arquivo de vídeo está vazio.</translation>
    </message>
    <message>
        <source>The file is not a video that can be read.</source>
        <translation>O arquivo não é um vídeo que possa ser lido.</translation>
    </message>
    <message>
        <source>This kind of file is not supported. Choose a video recorded by a phone, a camera or a computer.</source>
        <translation>Este tipo de arquivo não é compatível. Escolha um vídeo gravado por um celular, uma câmera ou um computador.</translation>
    </message>
    <message>
        <source>The video file is incomplete or damaged.</source>
        <translation>O arquivo de vídeo está incompleto ou danificado.</translation>
    </message>
    <message>
        <source>The video&apos;s format cannot be kept in the original quality. Choose 1080p, 720p or 540p to convert it.</source>
        <translation>O formato do vídeo não pode ser mantido na qualidade original. Escolha 1080p, 720p ou 540p para convertê-lo.</translation>
    </message>
    <message>
        <source>The time range lies outside the video.</source>
        <translation>O intervalo de tempo fica fora do vídeo.</translation>
    </message>
    <message>
        <source>The video duration could not be read.</source>
        <translation>Não foi possível ler a duração do vídeo.</translation>
    </message>
    <message>
        <source>One or more video parts could not be found.</source>
        <translation>Uma ou mais partes do vídeo não foram encontradas.</translation>
    </message>
    <message>
        <source>Photos access is required to save videos.</source>
        <translation>O acesso à pasta Vídeos é necessário para salvar vídeos.</translation>
    </message>
    <message>
        <source>The size limit is too small for one second of this video. Choose a larger size limit.</source>
        <translation>O limite de tamanho é pequeno demais para um segundo deste vídeo. Escolha um limite maior.</translation>
    </message>
    <message>
        <source>The video could not be processed.</source>
        <translation>Não foi possível processar o vídeo.</translation>
    </message>
    <message>
        <source>The size limit is too small for the longest stretch from one keyframe to the next in this video, which the original quality cannot cut. Choose a larger size limit or 1080p, 720p or 540p.</source>
        <translation>O limite de tamanho é pequeno demais para o trecho mais longo entre um quadro-chave e o seguinte neste vídeo, que a qualidade original não consegue cortar. Escolha um limite maior ou 1080p, 720p ou 540p.</translation>
    </message>
    <message>
        <source>Video should be greater than 1 second.</source>
        <translation>O vídeo deve ter mais de 1 segundo.</translation>
    </message>
    <message>
        <source>Saving was stopped.</source>
        <translation>O salvamento foi interrompido.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Não foi possível criar a pasta %1.</translation>
    </message>
    <message>
        <source>“%1” could not be copied to %2: %3</source>
        <translation>Não foi possível copiar “%1” para %2: %3</translation>
    </message>
    <message>
        <source>The creation date of “%1” could not be written: %2</source>
        <translation>Não foi possível gravar a data de criação de “%1”: %2</translation>
    </message>
    <message>
        <source>The date of “%1” could not be set: %2</source>
        <translation>Não foi possível definir a data de “%1”: %2</translation>
    </message>
    <message>
        <source>“%1” could not be added to %2.</source>
        <translation>Não foi possível adicionar “%1” a %2.</translation>
    </message>
    <message>
        <source>The videos could not be written to the disk in %1: %2</source>
        <translation>Os vídeos não puderam ser gravados no disco em %1: %2</translation>
    </message>
    <message>
        <source>This cannot be shared that way.</source>
        <translation>Não é possível compartilhar isso dessa forma.</translation>
    </message>
    <message>
        <source>Choose a folder on this computer.</source>
        <translation>Escolha uma pasta neste computador.</translation>
    </message>
    <message>
        <source>%1 could not be found.</source>
        <translation>%1 não foi encontrado.</translation>
    </message>
    <message>
        <source>The clipboard could not take the files.</source>
        <translation>Não foi possível copiar os arquivos para a área de transferência.</translation>
    </message>
    <message>
        <source>No application could open %1.</source>
        <translation>Nenhum aplicativo conseguiu abrir %1.</translation>
    </message>
    <message>
        <source>No file manager could show %1.</source>
        <translation>Nenhum gerenciador de arquivos conseguiu mostrar %1.</translation>
    </message>
    <message>
        <source>the file is gone.</source>
        <translation>o arquivo não existe mais.</translation>
    </message>
    <message>
        <source>there is not enough free space.</source>
        <translation>não há espaço livre suficiente.</translation>
    </message>
    <message>
        <source>%1 could not be copied: %2</source>
        <translation>Não foi possível copiar %1: %2</translation>
    </message>
    <message>
        <source>Nothing was saved to %1. %2</source>
        <translation>Nada foi salvo em %1. %2</translation>
    </message>
    <message>
        <source>%1 of %2 files were saved to %3: %4. %5</source>
        <translation>%1 de %2 arquivos foram salvos em %3: %4. %5</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>Try &apos;partwise-cli %1 --help&apos;.
</source>
        <translation>Tente &apos;partwise-cli %1 --help&apos;.
</translation>
    </message>
    <message>
        <source>missing input file</source>
        <translation>arquivo de entrada ausente</translation>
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
        <translation>Uso: partwise-cli &lt;comando&gt; [opções]

Comandos:
  split INPUT      divide um vídeo em partes numeradas de no máximo N segundos
  probe INPUT      mostra a duração, o tamanho, os fluxos e as partes previstas de um vídeo
  thumbnail INPUT  grava o quadro de um instante como imagem PNG
  reverse INPUT    grava uma cópia que toca de trás para frente
  save FILE...     adiciona vídeos à biblioteca de vídeos em ordem

Execute &apos;partwise-cli &lt;comando&gt; --help&apos; para ver as opções de um comando.
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>nenhum comando informado</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>comando desconhecido &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Shows what INPUT holds and how it would be split.</source>
        <translation>Mostra o que INPUT contém e como seria dividido.</translation>
    </message>
    <message>
        <source>The video to look at.</source>
        <translation>O vídeo a examinar.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60).</source>
        <translation>Duração das partes em segundos, no mínimo 1 (padrão 60).</translation>
    </message>
    <message>
        <source>Print the result as JSON on stdout.</source>
        <translation>Imprime o resultado como JSON no stdout.</translation>
    </message>
    <message>
        <source>--seconds needs a number of at least 1, not &apos;%1&apos;</source>
        <translation>--seconds precisa de um número de no mínimo 1, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>File:      %1
</source>
        <translation>Arquivo:   %1
</translation>
    </message>
    <message>
        <source>Duration:  %1 s (%2)
</source>
        <translation>Duração:   %1 s (%2)
</translation>
    </message>
    <message>
        <source>Size:      %1 (%2 bytes)
</source>
        <translation>Tamanho:   %1 (%2 bytes)
</translation>
    </message>
    <message>
        <source>Rotation:  %1°
</source>
        <translation>Rotação:   %1°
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
        <translation>Fluxos:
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
        <translation>%1%  faltam %2</translation>
    </message>
    <message>
        <source>Writes a copy of INPUT that plays backwards, sound included.</source>
        <translation>Grava uma cópia de INPUT que toca de trás para frente, com som.</translation>
    </message>
    <message>
        <source>The video.</source>
        <translation>O vídeo.</translation>
    </message>
    <message>
        <source>The file to write (.m4v).</source>
        <translation>O arquivo a gravar (.m4v).</translation>
    </message>
    <message>
        <source>--output FILE.m4v is required</source>
        <translation>--output FILE.m4v é obrigatório</translation>
    </message>
    <message>
        <source>--output must name an .m4v file</source>
        <translation>--output deve indicar um arquivo .m4v</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: arquivo não encontrado</translation>
    </message>
    <message>
        <source>%1: the output would replace its own input</source>
        <translation>%1: a saída substituiria a própria entrada</translation>
    </message>
    <message>
        <source>%1: no such folder</source>
        <translation>%1: pasta não encontrada</translation>
    </message>
    <message>
        <source>Adds the videos to the video library in the order given, dated one after another so that they sort in that order, ending now. All or nothing: on failure no video is added. Existing files are never replaced.</source>
        <translation>Adiciona os vídeos à biblioteca de vídeos na ordem dada, com datas consecutivas que terminam agora, para que fiquem nessa ordem. Tudo ou nada: em caso de falha, nenhum vídeo é adicionado. Arquivos existentes nunca são substituídos.</translation>
    </message>
    <message>
        <source>The videos, first one first.</source>
        <translation>Os vídeos, o primeiro primeiro.</translation>
    </message>
    <message>
        <source>The library folder (default: %1).</source>
        <translation>A pasta da biblioteca (padrão: %1).</translation>
    </message>
    <message>
        <source>Print {&quot;library&quot;, &quot;files&quot;} as JSON on stdout.</source>
        <translation>Imprime {&quot;library&quot;, &quot;files&quot;} como JSON no stdout.</translation>
    </message>
    <message>
        <source>%1 would be overwritten by its own part; move it or choose another --output folder</source>
        <translation>%1 seria sobrescrito pela própria parte; mova-o ou escolha outra pasta com --output</translation>
    </message>
    <message>
        <source>%1 already exists; use --force to replace existing part files</source>
        <translation>%1 já existe; use --force para substituir arquivos de partes existentes</translation>
    </message>
    <message>
        <source>cannot create the output folder %1</source>
        <translation>não é possível criar a pasta de saída %1</translation>
    </message>
    <message>
        <source>Cuts INPUT into consecutive parts of at most the part length (and size), written as &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... into the output folder. With several inputs, each video&apos;s parts go into a folder of their own inside it, named after the video; a video that fails does not stop the others, and the exit status is 0 only when all succeeded.</source>
        <translation>Divide INPUT em partes consecutivas de no máximo a duração da parte (e o tamanho), gravadas como &quot;Partwise 001.m4v&quot;, &quot;Partwise 002.m4v&quot;, ... na pasta de saída. Com várias entradas, as partes de cada vídeo vão para uma pasta própria dentro dela, com o nome do vídeo; um vídeo que falha não interrompe os outros, e o status de saída só é 0 quando todos dão certo.</translation>
    </message>
    <message>
        <source>The videos to split, one or more.</source>
        <translation>Os vídeos a dividir, um ou mais.</translation>
    </message>
    <message>
        <source>Use the part length of a target: whatsapp, facebook, instagram, snapchat or telegram.</source>
        <translation>Usa a duração de parte de um destino: whatsapp, facebook, instagram, snapchat ou telegram.</translation>
    </message>
    <message>
        <source>Part length in seconds, at least 1 (default 60; wins over --platform).</source>
        <translation>Duração das partes em segundos, no mínimo 1 (padrão 60; prevalece sobre --platform).</translation>
    </message>
    <message>
        <source>Largest size of a part as written, with k, M or G in powers of 1000 (16M = 16000000 bytes); a part ends early where the next frame would pass it (default: no limit).</source>
        <translation>Tamanho máximo de uma parte gravada, com k, M ou G em potências de 1000 (16M = 16000000 bytes); uma parte termina antes onde o próximo quadro o ultrapassaria (padrão: sem limite).</translation>
    </message>
    <message>
        <source>original (streams copied, nothing re-encoded), 1080p, 720p or 540p (default original).</source>
        <translation>original (fluxos copiados, nada é recodificado), 1080p, 720p ou 540p (padrão original).</translation>
    </message>
    <message>
        <source>Folder for the part files (default: the current folder).</source>
        <translation>Pasta para os arquivos das partes (padrão: a pasta atual).</translation>
    </message>
    <message>
        <source>Replace existing part files.</source>
        <translation>Substitui arquivos de partes existentes.</translation>
    </message>
    <message>
        <source>unknown platform &apos;%1&apos;</source>
        <translation>plataforma desconhecida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max-size needs a size such as 16M, 25M or 800k, not &apos;%1&apos;</source>
        <translation>--max-size precisa de um tamanho como 16M, 25M ou 800k, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown quality &apos;%1&apos;</source>
        <translation>qualidade desconhecida &apos;%1&apos;</translation>
    </message>
    <message>
        <source>note: the sound of %1 was converted to AAC, as MP4 files cannot hold its format; the pictures are copied as they are</source>
        <translation>observação: o som de %1 foi convertido para AAC, pois arquivos MP4 não comportam o formato dele; as imagens são copiadas como estão</translation>
    </message>
    <message>
        <source>Writes the frame of INPUT shown at a time as an image.</source>
        <translation>Grava como imagem o quadro de INPUT mostrado em um instante.</translation>
    </message>
    <message>
        <source>Time in seconds (default 0).</source>
        <translation>Tempo em segundos (padrão 0).</translation>
    </message>
    <message>
        <source>Largest size of the image, e.g. 320x320 (default: the video&apos;s).</source>
        <translation>Tamanho máximo da imagem, por ex. 320x320 (padrão: o do vídeo).</translation>
    </message>
    <message>
        <source>The image file to write (PNG).</source>
        <translation>O arquivo de imagem a gravar (PNG).</translation>
    </message>
    <message>
        <source>--at needs a number of seconds, not &apos;%1&apos;</source>
        <translation>--at precisa de um número de segundos, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--max needs a size like 320x320, not &apos;%1&apos;</source>
        <translation>--max precisa de um tamanho como 320x320, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--output FILE.png is required</source>
        <translation>--output FILE.png é obrigatório</translation>
    </message>
    <message>
        <source>%1: no image could be read at %2 s</source>
        <translation>%1: nenhuma imagem pôde ser lida em %2 s</translation>
    </message>
    <message>
        <source>bitmap subtitles, which MP4 cannot hold</source>
        <translation>legendas em bitmap, que o MP4 não comporta</translation>
    </message>
    <message>
        <source>subtitles in a format that cannot be read</source>
        <translation>legendas em um formato que não pode ser lido</translation>
    </message>
    <message>
        <source>a further video track: a part has one</source>
        <translation>outra faixa de vídeo: uma parte tem só uma</translation>
    </message>
    <message>
        <source>a data track (timecode, telemetry)</source>
        <translation>uma faixa de dados (timecode, telemetria)</translation>
    </message>
    <message>
        <source>an attached file or picture</source>
        <translation>um arquivo ou uma imagem anexados</translation>
    </message>
    <message>
        <source>Not kept in the parts:
</source>
        <translation>Não mantido nas partes:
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
        <translation>Reproduz com exatidão apenas em apps que respeitam listas de edição</translation>
    </message>
    <message>
        <source>Plays exactly in every player</source>
        <translation>Reproduz com exatidão em qualquer player</translation>
    </message>
    <message>
        <source>length: cut where the part length (or size) ends; pause: move each cut back, by at most a quarter of the part length and 15 s, to the quietest moment of the sound; keyframe: at the original quality, end each part just before the last keyframe it reaches, so that nothing is re-encoded (default length).</source>
        <translation>length: cortar onde termina a duração (ou o tamanho) da parte; pause: adiantar cada corte, no máximo um quarto da duração da parte e 15 s, para o momento mais silencioso do som; keyframe: na qualidade original, terminar cada parte logo antes do último quadro-chave que ela alcança, para que nada seja recodificado (padrão length).</translation>
    </message>
    <message>
        <source>Print {&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} as JSON on stdout; with several inputs {&quot;videos&quot;: [one such object with &quot;input&quot; and &quot;folder&quot;, or {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</source>
        <translation>Imprime {&quot;parts&quot;, &quot;files&quot;, &quot;duration&quot;, &quot;audioReencoded&quot;, &quot;exactInEveryPlayer&quot;, &quot;notKept&quot;} como JSON no stdout; com várias entradas {&quot;videos&quot;: [um objeto assim com &quot;input&quot; e &quot;folder&quot;, ou {&quot;input&quot;, &quot;folder&quot;, &quot;error&quot;}], &quot;failed&quot;}.</translation>
    </message>
    <message>
        <source>--cut-at is length, pause or keyframe, not &apos;%1&apos;</source>
        <translation>--cut-at é length, pause ou keyframe, não &apos;%1&apos;</translation>
    </message>
    <message>
        <source>note: the parts of %1 play exactly in apps that honour edit lists: the frames before each part&apos;s first keyframe could not be re-encoded to match, and are hidden by its edit list</source>
        <translation>observação: as partes de %1 reproduzem com exatidão apenas em apps que respeitam listas de edição: os quadros antes do primeiro quadro-chave de cada parte não puderam ser recodificados de forma igual e são ocultados pela lista de edição</translation>
    </message>
    <message>
        <source>note: the parts of %1 do not keep:
%2</source>
        <translation>observação: as partes de %1 não mantêm:
%2</translation>
    </message>
    <message>
        <source>Part %1/~%2 </source>
        <translation>Parte %1/~%2 </translation>
    </message>
</context>
</TS>
