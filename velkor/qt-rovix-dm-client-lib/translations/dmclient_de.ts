<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tovra::CompilationResult</name>
    <message>
        <source>Compilation error :</source>
        <translation>Kompilierungsfehler:</translation>
    </message>
    <message>
        <source>Compilation ok - bytecode: %1, variables %2</source>
        <translation>Kompilierung erfolgreich - Bytecode: %1, Variablen: %2</translation>
    </message>
</context>
<context>
    <name>tovra::Error</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Unknown node</source>
        <translation>Unbekanntes Gerät</translation>
    </message>
    <message>
        <source>Node busy</source>
        <translation>Das Gerät wird bereits verwendet</translation>
    </message>
    <message>
        <source>Unsupported variable type</source>
        <translation>Nicht unterstützter Variablentyp</translation>
    </message>
    <message>
        <source>Unable to save the wireless settings in the dongle</source>
        <translation>Die Netzwerkeinstellungen konnten nicht im Dongle gespeichert werden</translation>
    </message>
    <message>
        <source>Unable to save the wireless settings in the robot</source>
        <translation>Die Netzwerkeinstellungen konnten nicht im Roboter gespeichert werden</translation>
    </message>
</context>
<context>
    <name>tovra::RemoteConnectionRequest</name>
    <message>
        <source>Connecting...</source>
        <translation>Verbindung wird hergestellt...</translation>
    </message>
    <message>
        <source>Handshake...</source>
        <translation>Verbindung wird geprüft...</translation>
    </message>
    <message>
        <source>You are already connected to this server</source>
        <translation>Sie sind bereits mit diesem Server verbunden</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>Connection canceled</source>
        <translation>Verbindung abgebrochen</translation>
    </message>
</context>
</TS>
