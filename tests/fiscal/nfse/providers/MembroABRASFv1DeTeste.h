#pragma once

// What the tests of the city systems on ABRASF 1.0 share: the one note they
// send, the request without its signatures (which change with each run's
// test certificate) and a reply message in a namespace.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "tests/fiscal/nfse/MensagensDeTeste.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>

namespace vx::test {

// A note of RPS `numero` series A issued 2026-12-29 08:15 by the test issuer:
// 250.00 at 2 %, item 01.07, a description with accents and "&".
inline vx::nfse::TNotaFiscal &NotaABRASFv1DeTeste(vx::nfse::TVIVoNFSeX &nfse, const QString &numero)
{
    using namespace vx::nfse;
    TNotaFiscal &n = nfse.NotasFiscais().New();
    TNFSe &f = n.NFSe();
    f.IdentificacaoRps.Numero = numero;
    f.IdentificacaoRps.Serie = QStringLiteral("A");
    f.DataEmissao = QDateTime(QDate(2026, 12, 29), QTime(8, 15, 0));
    f.OptanteSimplesNacional = TnfseSimNao::snNao;
    f.IncentivadorCultural = TnfseSimNao::snNao;
    f.Servico.Valores.ValorServicos = *Decimal::parse(QStringLiteral("250.00"));
    f.Servico.Valores.Aliquota = *Decimal::parse(QStringLiteral("2"));
    f.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
    f.Servico.ItemListaServico = QStringLiteral("01.07");
    f.Servico.Discriminacao = QStringLiteral("Manutenção do caixa & balança");
    f.Servico.CodigoMunicipio = QStringLiteral("9990001");
    f.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
    f.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("12345");
    return n;
}

// The component on the test issuer in city 9990001 ("Cidade de Teste", `uf`)
// of the system `sistema` on layout 1.00, every service at `url`, with the
// provider definition `definicao` and without the automatic queries after a
// send or a cancellation. `registro` must outlive the component.
inline void PrepararCidadeABRASFv1(vx::nfse::TVIVoNFSeX &nfse, vx::dfe::TDFeSSL &ssl,
                                   const vx::nfse::RegistroDeProvedores &registro, const QString &sistema,
                                   const QString &uf, const QString &url, const QString &definicao)
{
    using namespace vx::nfse;
    TConfiguracoesNFSe &cfg = nfse.Configuracoes();
    MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
    cfg.setRegistro(registro);
    cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
        QStringLiteral("[9990001]\nNome=Cidade de Teste\nUF=%1\nProvedor=%2\nVersao=1.00\nProRecepcionar=%3\n"
                       "HomRecepcionar=%3\n")
            .arg(uf, sistema, url)));
    nfse.DefinicaoDoProvedor = [definicao](const LinhaDoProvedor &) { return vx::IniFile::fromText(definicao); };
    cfg.Geral().Versao = TVersaoNFSe::ve100;
    cfg.Geral().setCodigoMunicipio(9990001);
    cfg.Geral().ConsultaAposCancelar = false;
    cfg.Geral().ConsultaLoteAposEnvio = false;
}

// The text without its signatures, also where they travel escaped.
inline QString SemAssinaturas(const QString &xml)
{
    QString t = xml;
    t.remove(QRegularExpression(QStringLiteral("<Signature[ >].*?</Signature>"),
                                QRegularExpression::DotMatchesEverythingOption));
    t.remove(QRegularExpression(QStringLiteral("&lt;Signature[ &].*?&lt;/Signature&gt;"),
                                QRegularExpression::DotMatchesEverythingOption));
    return t;
}

// "<raiz xmlns="ns">corpo</raiz>".
inline QString MensagemEm(const QString &raiz, const QString &ns, const QString &corpo)
{
    return QLatin1Char('<') + raiz + QStringLiteral(" xmlns=\"") + ns + QStringLiteral("\">") + corpo +
           QStringLiteral("</") + raiz + QLatin1Char('>');
}

// A cancellation the city confirms at 2026-12-30 11:00.
inline QString CancelamentoConfirmadoABRASFv1()
{
    return QStringLiteral("<Cancelamento><Confirmacao><DataHoraCancelamento>2026-12-30T11:00:00"
                          "</DataHoraCancelamento></Confirmacao></Cancelamento>");
}

// The replies of a whole round of the ABRASF 1.00 operations by operation
// name, each a message in `ns`: batch 9 taken under `protocolo` and
// processed, `nota` (a CompNfse) as every query returns it, and
// `cancelamento` inside the cancellation's reply.
inline QHash<QString, QString> RespostasDaRodadaABRASFv1(const QString &ns, const QString &protocolo, const QString &nota,
                                                         const QString &cancelamento = CancelamentoConfirmadoABRASFv1())
{
    const QString lista = QStringLiteral("<ListaNfse>") + nota + QStringLiteral("</ListaNfse>");
    return {
        {QStringLiteral("RecepcionarLoteRps"),
         MensagemEm(QStringLiteral("EnviarLoteRpsResposta"), ns,
                    QStringLiteral("<NumeroLote>9</NumeroLote><DataRecebimento>2026-12-30T10:00:00</DataRecebimento>"
                                   "<Protocolo>") + protocolo + QStringLiteral("</Protocolo>"))},
        {QStringLiteral("ConsultarSituacaoLoteRps"),
         MensagemEm(QStringLiteral("ConsultarSituacaoLoteRpsResposta"), ns,
                    QStringLiteral("<NumeroLote>9</NumeroLote><Situacao>4</Situacao>"))},
        {QStringLiteral("ConsultarLoteRps"), MensagemEm(QStringLiteral("ConsultarLoteRpsResposta"), ns, lista)},
        {QStringLiteral("ConsultarNfsePorRps"), MensagemEm(QStringLiteral("ConsultarNfseRpsResposta"), ns, nota)},
        {QStringLiteral("ConsultarNfse"), MensagemEm(QStringLiteral("ConsultarNfseResposta"), ns, lista)},
        {QStringLiteral("CancelarNfse"), MensagemEm(QStringLiteral("CancelarNfseResposta"), ns, cancelamento)},
    };
}

// The cancellation of NFS-e 1001 (code 1), which the city confirms at
// 2026-12-30 11:00: no errors and that time read; its response.
inline const vx::nfse::TNFSeCancelaNFSeResponse &CancelarNota1001ABRASFv1(vx::nfse::TVIVoNFSeX &nfse)
{
    vx::nfse::TInfCancelamento p;
    p.NumeroNFSe = QStringLiteral("1001");
    p.CodCancelamento = QStringLiteral("1");
    nfse.CancelarNFSe(p);
    const vx::nfse::TNFSeCancelaNFSeResponse &k = nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(k.Erros.isEmpty()) << vx::nfse::test::erros(k).toStdString();
    EXPECT_EQ(k.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(11, 0)));
    return k;
}

} // namespace vx::test
