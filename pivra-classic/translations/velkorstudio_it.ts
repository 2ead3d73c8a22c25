<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Velkor::KeshEditor</name>
    <message>
        <source>Clear breakpoint</source>
        <translation>Rimuovi punto di interruzione</translation>
    </message>
    <message>
        <source>Set breakpoint</source>
        <translation>Imposta punto di interruzione</translation>
    </message>
    <message>
        <source>Clear all breakpoints</source>
        <translation>Rimuovi tutti i punti di interruzione</translation>
    </message>
    <message>
        <source>Insert keyword...</source>
        <translation>Inserisci parola chiave...</translation>
    </message>
</context>
<context>
    <name>Velkor::KeshDocument</name>
    <message>
        <source>it is not a regular file</source>
        <translation>non è un file normale</translation>
    </message>
    <message>
        <source>%1; the file could not be put back as it was and may be incomplete</source>
        <translation>%1; non è stato possibile riportare il file allo stato precedente e potrebbe essere incompleto</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Block</name>
    <message>
        <source>buttons</source>
        <translation>pulsanti</translation>
    </message>
    <message>
        <source>horizontal proximity sensors</source>
        <translation>sensori di prossimità orizzontali</translation>
    </message>
    <message>
        <source>ground proximity sensors</source>
        <translation>sensori di prossimità del suolo</translation>
    </message>
    <message>
        <source>tap detection / tilt</source>
        <translation>rilevamento tocco / inclinazione</translation>
    </message>
    <message>
        <source>clap detection</source>
        <translation>rilevamento battito di mani</translation>
    </message>
    <message>
        <source>timer elapsed</source>
        <translation>timer scaduto</translation>
    </message>
    <message>
        <source>state filter</source>
        <translation>filtro di stato</translation>
    </message>
    <message>
        <source>motors</source>
        <translation>motori</translation>
    </message>
    <message>
        <source>top colour</source>
        <translation>colore superiore</translation>
    </message>
    <message>
        <source>bottom colour</source>
        <translation>colore inferiore</translation>
    </message>
    <message>
        <source>music</source>
        <translation>musica</translation>
    </message>
    <message>
        <source>timer</source>
        <translation>timer</translation>
    </message>
    <message>
        <source>state</source>
        <translation>stato</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>left</source>
        <translation>sinistra</translation>
    </message>
    <message>
        <source>right</source>
        <translation>destra</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rosso</translation>
    </message>
    <message>
        <source>green</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blu</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Compiler</name>
    <message>
        <source>Compilation success</source>
        <translation>Compilazione riuscita</translation>
    </message>
    <message>
        <source>Line %0: Missing event</source>
        <translation>Riga %0: evento mancante</translation>
    </message>
    <message>
        <source>Line %0: Missing action</source>
        <translation>Riga %0: azione mancante</translation>
    </message>
    <message>
        <source>The event and the state condition in line %0 are the same as in line %1</source>
        <translation>La riga %0 ha lo stesso evento e la stessa condizione di stato della riga %1</translation>
    </message>
    <message>
        <source>The event in line %0 is the same as in line %1</source>
        <translation>La riga %0 ha lo stesso evento della riga %1</translation>
    </message>
    <message>
        <source>Unknown Pivra error</source>
        <translation>Errore Pivra sconosciuto</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::EventActionsSet</name>
    <message>
        <source>Loading</source>
        <translation>Caricamento</translation>
    </message>
    <message>
        <source>Error in XML source file at %0:%1: cannot create block %2</source>
        <translation>Errore nel file XML in %0:%1: impossibile creare la scheda %2</translation>
    </message>
    <message>
        <source>Error in XML source file at %0:%1: unknown block type %2</source>
        <translation>Errore nel file XML in %0:%1: tipo di scheda sconosciuto %2</translation>
    </message>
    <message>
        <source>Error in XML source file: cannot create block %0</source>
        <translation>Errore nel file XML: impossibile creare la scheda %0</translation>
    </message>
    <message>
        <source>Error in XML source file: unknown block type %0</source>
        <translation>Errore nel file XML: tipo di scheda sconosciuto %0</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::ProgramBounds</name>
    <message>
        <source>This program cannot be opened: it has more than %1 lines, more than a program can hold.</source>
        <translation>Questo programma non può essere aperto: ha più di %1 righe, più di quante un programma ne possa contenere.</translation>
    </message>
    <message>
        <source>This program cannot be opened: line %1 holds more cards than a line can take (one event card, one state card and at most %2 action cards).</source>
        <translation>Questo programma non può essere aperto: la riga %1 contiene più schede di quante una riga ne possa accogliere (una scheda evento, una scheda stato e al massimo %2 schede azione).</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::RovixVisualProgramming</name>
    <message>
        <source>Rovix Visual Programming Language</source>
        <translation>Linguaggio di programmazione visuale Rovix</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuovo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Salva con nome</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Load &amp; Run</source>
        <translation>Carica &amp; esegui</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Advanced mode</source>
        <translation>Modalità avanzata</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Cattura schermata</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Eventi</translation>
    </message>
    <message>
        <source>Compilation success.</source>
        <translation>Compilazione riuscita.</translation>
    </message>
    <message>
        <source>show line</source>
        <translation>mostra riga</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Azioni</translation>
    </message>
    <message>
        <source>Please add an event</source>
        <translation>Aggiungi un evento</translation>
    </message>
    <message>
        <source>Please add an action</source>
        <translation>Aggiungi un&apos;azione</translation>
    </message>
    <message>
        <source>Returning to simple mode</source>
        <translation>Ritorno alla modalità semplice</translation>
    </message>
    <message>
        <source>Returning to simple mode will discard all advanced blocks and state cards.&lt;p&gt;Are you sure you want to continue?</source>
        <translation>Tornando alla modalità semplice verranno eliminate tutte le schede avanzate e le schede di stato.&lt;p&gt;Vuoi davvero continuare?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>The Pivra document has been modified.&lt;p&gt;Do you want to save the changes?</source>
        <translation>Il documento Pivra è stato modificato.&lt;p&gt;Vuoi salvare le modifiche?</translation>
    </message>
    <message>
        <source>The Visual Programming Language (Pivra) for the Rovix robot allows to program by associating event and actions blocks.</source>
        <translation>Il linguaggio di programmazione visuale Pivra permette di programmare il robot Rovix associando schede evento e schede azione.</translation>
    </message>
    <message>
        <source>https://www.velkor-community.org/rovix/pivra/help</source>
        <translation>https://www.velkor-community.org/rovix/pivra/help</translation>
    </message>
    <message>
        <source>Export program as image</source>
        <translation>Esporta il programma come immagine</translation>
    </message>
    <message>
        <source>The image could not be written to %1: %2.</source>
        <translation>Impossibile salvare l&apos;immagine in %1: %2.</translation>
    </message>
    <message>
        <source>This file is incompatible with this version of RovixPivra. It might not work correctly.</source>
        <translation>Questo file non è compatibile con questa versione di RovixPivra. Potrebbe non funzionare correttamente.</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Caricamento</translation>
    </message>
    <message>
        <source>Incompatible Version</source>
        <translation>Versione incompatibile</translation>
    </message>
    <message>
        <source>program</source>
        <comment>file name proposed for an exported image</comment>
        <translation>programma</translation>
    </message>
    <message>
        <source>Too many lines</source>
        <translation>Troppe righe</translation>
    </message>
    <message>
        <source>A program holds at most %1 lines; no line was added.</source>
        <translation>Un programma contiene al massimo %1 righe; nessuna riga è stata aggiunta.</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::Scene</name>
    <message numerus="yes">
        <source>%n rows could not be read completely:</source>
        <translation>
            <numerusform>%n riga non è stata letta completamente:</numerusform>
            <numerusform>%n righe non sono state lette completamente:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>e %n altra.</numerusform>
            <numerusform>e altre %n.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivra::SnapshotWriter</name>
    <message>
        <source>A visual program for the Rovix robot: each row is an event card followed by the actions it starts.</source>
        <translation>Un programma visuale per il robot Rovix: ogni riga è una scheda evento seguita dalle azioni che avvia.</translation>
    </message>
</context>
<context>
    <name>Velkor::RovixPivraApplication</name>
    <message>
        <source>Save Script</source>
        <translation>Salva script</translation>
    </message>
    <message>
        <source>Open Script</source>
        <translation>Apri script</translation>
    </message>
    <message>
        <source>Connecting to Rovix...</source>
        <translation>Connessione a Rovix in corso...</translation>
    </message>
    <message>
        <source>Velkor ver. %0 (build %1/protocol %2);</source>
        <translation>Velkor ver. %0 (build %1/protocollo %2);</translation>
    </message>
    <message>
        <source>Ctrl+f</source>
        <translation>Ctrl+f</translation>
    </message>
    <message>
        <source>Connection to Rovix lost... make sure Rovix is on and connect the USB cable/dongle</source>
        <translation>Connessione a Rovix persa... assicurati che Rovix sia acceso e collega il cavo USB o il dongle</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Senza titolo</translation>
    </message>
    <message>
        <source>[modified] </source>
        <translation>[modificato] </translation>
    </message>
    <message>
        <source>on %1</source>
        <translation>su %1</translation>
    </message>
    <message>
        <source>[not connected]</source>
        <translation>[non connesso]</translation>
    </message>
    <message>
        <source>%0 %1 %2 - Rovix Visual Programming Language</source>
        <translation>%0 %1 %2 - Linguaggio di programmazione visuale Rovix</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Salvataggio</translation>
    </message>
    <message>
        <source>The script could not be saved to %0: %1</source>
        <translation>Impossibile salvare lo script in %0: %1</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Caricamento</translation>
    </message>
    <message>
        <source>Error in XML source file: %0 at line %1, column %2</source>
        <translation>Errore nel file XML: %0 alla riga %1, colonna %2</translation>
    </message>
    <message>
        <source>No Rovix Pivra data were found in the script file, file ignored.</source>
        <translation>Nessun dato Rovix Pivra trovato nel file di script, file ignorato.</translation>
    </message>
    <message>
        <source>The file %0 is %1, more than any script needs; file ignored.</source>
        <translation>Il file %0 è %1, più di quanto serva a qualsiasi script; file ignorato.</translation>
    </message>
    <message>
        <source>The file %0 could not be read: %1.</source>
        <translation>Impossibile leggere il file %0: %1.</translation>
    </message>
</context>
<context>
    <name>XmlInput</name>
    <message>
        <source>it is a folder</source>
        <translation>è una cartella</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>non è un file normale</translation>
    </message>
    <message>
        <source>elements nested deeper than %1 levels</source>
        <translation>elementi annidati oltre %1 livelli</translation>
    </message>
    <message>
        <source>entity definitions are not accepted</source>
        <translation>le definizioni di entità non sono accettate</translation>
    </message>
    <message>
        <source>larger than %1 MiB</source>
        <translation>più grande di %1 MiB</translation>
    </message>
    <message>
        <source>an element with more than %1 attributes</source>
        <translation>un elemento con più di %1 attributi</translation>
    </message>
    <message>
        <source>encoding %1 is not supported</source>
        <translation>la codifica %1 non è supportata</translation>
    </message>
    <message>
        <source>declares encoding %1 but is not written in it</source>
        <translation>dichiara la codifica %1 ma non è scritto in essa</translation>
    </message>
    <message>
        <source>attribute declarations are not accepted</source>
        <translation>le dichiarazioni di attributi non sono accettate</translation>
    </message>
    <message>
        <source>an element declaration nested deeper than %1 levels</source>
        <translation>una dichiarazione di elemento annidata per più di %1 livelli</translation>
    </message>
    <message>
        <source>bytes not valid in encoding %1</source>
        <translation>byte non validi nella codifica %1</translation>
    </message>
</context>
<context>
    <name>tovra::LinkNotOpenedMessage</name>
    <message>
        <source>Link not opened</source>
        <translation>Collegamento non aperto</translation>
    </message>
    <message>
        <source>No program on this computer could open %1. Install a web browser, then try again.</source>
        <translation>Nessun programma di questo computer ha potuto aprire %1. Installa un browser web, poi riprova.</translation>
    </message>
</context>
</TS>
