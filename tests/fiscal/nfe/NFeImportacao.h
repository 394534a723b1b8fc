#pragma once

// What the reading and import tests share: a document list that reads as an
// import does (the published schemas, the test ICP-Brasil trusted) and one
// entry loaded from a text.

#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"

#include "tests/support/TestIcpBrasil.h"

#include <gtest/gtest.h>

namespace vx::nfe::test {

inline TConfiguracaoNotasFiscais configuracaoDeImportacao()
{
    TConfiguracaoNotasFiscais c;
    c.PathSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    c.ArquivoRaizesICPBrasil = vx::test::TestIcpBrasil::instance().caFile();
    return c;
}

// Reads a text into a new entry of a list; the entry keeps the problems.
struct Loaded
{
    TNotasFiscais lista{configuracaoDeImportacao()};
    NotaFiscal *nota = nullptr;
    explicit Loaded(const QString &xml)
    {
        EXPECT_TRUE(lista.LoadFromString(xml)) << lista.ErroCarga().toStdString();
        if (lista.Count() > 0)
            nota = &lista.Items(0);
    }
    TNFe &nfe() { return nota->NFe(); }
};

} // namespace vx::nfe::test
