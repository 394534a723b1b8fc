#pragma once

#include "fiscal/dfe/ws/Espera.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/component/WebServices.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QList>

#include <memory>

namespace vx::nfe::test {

// Counts the waits of the receipt polling instead of sleeping through them.
class EsperaContada : public vx::dfe::TEsperaDFe
{
public:
    bool Aguardar(int ms, const std::atomic<bool> *cancelar) override
    {
        esperas << ms;
        return cancelar && cancelar->load();
    }
    QList<int> esperas;
};

// A component set up as the counter sets it for a shop in São Paulo, in
// homologation, whose every service is the SEFAZ stand-in (through the
// endpoint override file of the Vendrix home).
class ComponenteFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Model, table and certificate as the counter leaves them.
    void configurar(TpcnModeloDF modelo);
    // A complete document of the configured model, added to the list.
    NotaFiscal &adicionarNota(int numero, const char *valor = "12.50");
    // The problems the stand-in saw (expected empty), as one text.
    ::testing::AssertionResult semProblemas() const;
    QString pasta(const QString &relativa) const { return home.path() + u'/' + relativa; }

    vx::test::ScopedHome home;
    std::unique_ptr<vx::test::SefazStandIn> sefaz;
    std::unique_ptr<TVIVoNFe> nfe;
    std::shared_ptr<EsperaContada> espera;
};

// The schemas beside the project.
QString pastaDosSchemas();
// A file's text (UTF-8); empty when it cannot be read.
QString lerArquivo(const QString &arquivo);
// The files below a folder, with their paths relative to it, in name order.
QStringList arquivosDaPasta(const QString &pasta);

} // namespace vx::nfe::test
