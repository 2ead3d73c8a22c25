#pragma once

#include "KeshEditorSidebar.h"

namespace Velkor {

// Line numbers beside a code view, counted from 1.
class KeshLineNumberSidebar : public KeshEditorSidebar
{
    Q_OBJECT

public:
    explicit KeshLineNumberSidebar(KeshEditor* editor);

public slots:
    void showLineNumbers(bool state);

protected:
    void paintEvent(QPaintEvent* event) override;
    int idealWidth() const override;
};

} // namespace Velkor
