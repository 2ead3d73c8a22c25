<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Velkor::AboutBox</name>
    <message>
        <source>Version %1</source>
        <translation>Wersja %1</translation>
    </message>
    <message>
        <source>You can find more information online at &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;.</source>
        <translation>Więcej informacji można znaleźć w sieci pod adresem &lt;a href=&quot;%1&quot;&gt;%2&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>This program is part of Velkor, a set of tools which allow beginners to program robots easily and efficiently. For more information about Velkor, visit %1.</source>
        <translation>Ten program jest częścią Velkor, zestawu narzędzi, które pozwalają początkującym łatwo i skutecznie programować roboty. Więcej informacji o Velkor znajdziesz na %1.</translation>
    </message>
    <message>
        <source>Velkor comes with ABSOLUTELY NO WARRANTY. It is distributed under the terms of its &lt;a href=&quot;%1&quot;&gt;licence&lt;/a&gt;.</source>
        <translation>Velkor jest dostarczany BEZ JAKIEJKOLWIEK GWARANCJI. Jest rozpowszechniany na warunkach swojej &lt;a href=&quot;%1&quot;&gt;licencji&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Użycie</translation>
    </message>
    <message>
        <source>Authors</source>
        <translation>Autorzy</translation>
    </message>
    <message>
        <source>Thanks To</source>
        <translation>Podziękowania</translation>
    </message>
    <message>
        <source>&lt;b&gt;&lt;a href=&quot;%3&quot;&gt;%1&lt;/a&gt;&lt;/b&gt; version %2</source>
        <translation>&lt;b&gt;&lt;a href=&quot;%3&quot;&gt;%1&lt;/a&gt;&lt;/b&gt; wersja %2</translation>
    </message>
    <message>
        <source>The following software are used in Velkor:</source>
        <translation>Velkor korzysta z następującego oprogramowania:</translation>
    </message>
    <message>
        <source>build version %1, protocol version %2</source>
        <translation>wersja kompilacji %1, wersja protokołu %2</translation>
    </message>
    <message>
        <source>Libraries</source>
        <translation>Biblioteki</translation>
    </message>
    <message>
        <source>close</source>
        <translation>zamknij</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>O programie %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; grant %2&lt;br/&gt;%3</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; grant %2&lt;br/&gt;%3</translation>
    </message>
</context>
</TS>
