#pragma once

#include "fiscal/nfe/forms/SaidaDANFePadrao.h"

namespace vx::test {

// The program's own DANFE output on a machine without any system printer:
// a print opens the preview, from which the document is kept as PDF.
class SaidaSemImpressora final : public nfe::TSaidaDANFePadrao
{
protected:
    QStringList ImpressorasInstaladas() const override { return {}; }
    QString ImpressoraPadrao() const override { return {}; }
};

} // namespace vx::test
