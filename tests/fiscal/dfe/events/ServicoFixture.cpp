#include "ServicoFixture.h"

#include "EventosDeTeste.h"

#include "core/migration/AtualizacaoDoBanco.h"

#include <QFile>

namespace vx::nfe::test {

using namespace Qt::StringLiterals;

void EventosFixture::SetUp()
{
    ComponenteFixture::SetUp();
    vx::dfe::test::usarFusoDeSaoPaulo();
    QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
    ASSERT_TRUE(tabela.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tabela.write(sefaz->tabelaDeServicos({u"NFe_SP_H"_s, u"NFCe_SP_H"_s, u"NFe_AN_H"_s, u"NFe_SVRS_H"_s,
                                          u"NFCe_SVRS_H"_s, u"NFe_SVC-RS_H"_s, u"NFe_SVC-AN_H"_s})
                     .toUtf8());
    tabela.close();
    nfe->Configuracoes().WebServices().Params.clear();
    nfe->LerParamsIni(false);
}

void AmbienteDeServicos::servirTambem(const QStringList &secoes)
{
    QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
    ASSERT_TRUE(tabela.open(QIODevice::Append));
    // The leading newline keeps the first section header on a line of its own.
    tabela.write("\n" + sefaz->tabelaDeServicos(secoes).toUtf8());
    tabela.close();
    nfe->Configuracoes().WebServices().Params.clear();
    nfe->LerParamsIni(false);
}

void BancoComServicos::SetUp()
{
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it is checked
    // before the database is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    AtualizarEstruturaDoBanco(db());
    ambiente.preparar();
    // Set only after preparar(), so TearDown does not close an environment that was never started.
    m_preparado = true;
    ambiente.configurar(TpcnModeloDF::moNFe);
}

void BancoComServicos::TearDown()
{
    if (m_preparado)
        ambiente.encerrar();
    DbTest::TearDown();
}

} // namespace vx::nfe::test
