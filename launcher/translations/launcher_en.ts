<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Applications</name>
    <message>
        <source>url-install-thonny-mac</source>
        <translation>install-thonny.html</translation>
    </message>
    <message>
        <source>url-install-thonny-linux</source>
        <translation>install-thonny.html</translation>
    </message>
</context>
</TS>
