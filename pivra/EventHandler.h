#pragma once

#include "CodeGenerator.h"

#include <QVector>

namespace Velkor::RovixPivra {

// The code of one robot event: the entries of its rows, and after linking its
// header and, when a row sets the state, the footer that displays it.
class Compiler::CodeGenerator::EventHandler
{
public:
    virtual ~EventHandler() = default;
    virtual void generateAdditionalCode();

    QVector<CodeEntry> entries;
    bool setsState = false;

protected:
    void prependHeader(const wchar_t* header);
};

class ButtonEventHandler : public Compiler::CodeGenerator::EventHandler
{
public:
    void generateAdditionalCode() override;
};

class ProxEventHandler : public Compiler::CodeGenerator::EventHandler
{
public:
    void generateAdditionalCode() override;
};

class TapEventHandler : public Compiler::CodeGenerator::EventHandler
{
public:
    void generateAdditionalCode() override;
};

class AccEventHandler : public Compiler::CodeGenerator::EventHandler
{
public:
    void generateAdditionalCode() override;
};

class ClapEventHandler : public Compiler::CodeGenerator::EventHandler
{
public:
    void generateAdditionalCode() override;
};

class TimeoutEventHandler : public Compiler::CodeGenerator::EventHandler
{
public:
    void generateAdditionalCode() override;
};

class RemoteControlEventHandler : public Compiler::CodeGenerator::EventHandler
{
public:
    void generateAdditionalCode() override;
};

} // namespace Velkor::RovixPivra
