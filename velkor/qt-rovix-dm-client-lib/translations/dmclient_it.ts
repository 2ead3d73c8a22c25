<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>tovra::CompilationResult</name>
    <message>
        <source>Compilation error :</source>
        <translation>Errore di compilazione:</translation>
    </message>
    <message>
        <source>Compilation ok - bytecode: %1, variables %2</source>
        <translation>Compilazione riuscita - bytecode: %1, variabili: %2</translation>
    </message>
</context>
<context>
    <name>tovra::Error</name>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
    <message>
        <source>Unknown node</source>
        <translation>Dispositivo sconosciuto</translation>
    </message>
    <message>
        <source>Node busy</source>
        <translation>Il dispositivo è già in uso</translation>
    </message>
    <message>
        <source>Unsupported variable type</source>
        <translation>Tipo di variabile non supportato</translation>
    </message>
    <message>
        <source>Unable to save the wireless settings in the dongle</source>
        <translation>Impossibile salvare le impostazioni di rete nel dongle</translation>
    </message>
    <message>
        <source>Unable to save the wireless settings in the robot</source>
        <translation>Impossibile salvare le impostazioni di rete nel robot</translation>
    </message>
</context>
<context>
    <name>tovra::RemoteConnectionRequest</name>
    <message>
        <source>Connecting...</source>
        <translation>Connessione...</translation>
    </message>
    <message>
        <source>Handshake...</source>
        <translation>Verifica della connessione...</translation>
    </message>
    <message>
        <source>You are already connected to this server</source>
        <translation>Sei già connesso a questo server</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>Il server non ha risposto in tempo</translation>
    </message>
    <message>
        <source>Connection canceled</source>
        <translation>Connessione annullata</translation>
    </message>
</context>
</TS>
