// Ginfes against its stand-in: each operation's request byte for byte
// (signatures aside) as the case folders under data/Ginfes hold it, the
// replies with the system's prefixes read back, the cancellation without
// prefixes and Id, and the checks that stop before anything is sent.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/Ginfes/ProvedorGinfes.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/GinfesStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "tests/nfse/MensagensDeTeste.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::nfse::test::erros;

namespace {

const QString kPasta = QStringLiteral(VX_NFSE_PROVIDERS_DATA "/Ginfes/");

// Members are built in this order and destroyed in reverse. The component takes a reference to
// ssl, so ssl has to come before nfse and outlive it, and home, declared first, is in place around
// everything else.
struct CidadeGinfes
{
    vx::test::ScopedHome home;
    vx::test::GinfesStandIn cidade{u"http://homologacao.ginfes.com.br"_s};
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};

    CidadeGinfes()
    {
        // Static, so the one table outlives each fixture whatever setRegistro keeps of it. The
        // class name in the row has to be the one the destructor removes from the factory.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"Ginfes;*;*;TVIVoNFSeProviderGinfes;abrasf1;\n"_s);
        TVIVoNFSeProviderGinfes::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
        cfg.setRegistro(registro);
        // A single arg fills both addresses, because QString::arg replaces every occurrence of the
        // lowest marker. The section number has to equal the code given to setCodigoMunicipio
        // below, or the city would not be the one in this table.
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990001]\nNome=Cidade de Teste\nUF=SP\nProvedor=Ginfes\nVersao=1.00\nProRecepcionar=%1\nHomRecepcionar=%1\n"_s
                .arg(cidade.url())));
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) {
            return vx::IniFile::fromText(u"[Geral]\nIdentificador=Id\n[Assinar]\nIncluirURI=1\n"_s);
        };
        cfg.WebServices().Ambiente = vx::dfe::TVIVoTipoAmbiente::taHomologacao;
        cfg.Geral().Versao = TVersaoNFSe::ve100;
        cfg.Geral().setCodigoMunicipio(9990001);
        // With no query after a cancellation, CancelarNfseV3 stays the last operation in the
        // expected list. The follow-up of a send is not switched off here, which is why that list
        // has two queries right after the batch.
        cfg.Geral().ConsultaAposCancelar = false;
    }
    // The entry goes by class name, so two of these fixtures must not be alive together: the first
    // to end would remove the provider for the other.
    ~CidadeGinfes() { FabricaDeProvedores::Remover(u"TVIVoNFSeProviderGinfes"_s); }

    TNotaFiscal &nota(const QString &numero, QDate emissao = QDate(2026, 12, 29))
    {
        TNotaFiscal &n = nfse.NotasFiscais().New();
        TNFSe &f = n.NFSe();
        f.IdentificacaoRps.Numero = numero;
        f.IdentificacaoRps.Serie = u"A"_s;
        f.DataEmissao = QDateTime(emissao, QTime(8, 15, 0));
        f.OptanteSimplesNacional = TnfseSimNao::snNao;
        f.IncentivadorCultural = TnfseSimNao::snNao;
        // The parsed value is dereferenced without a check, so these texts must be valid decimals.
        f.Servico.Valores.ValorServicos = *Decimal::parse(u"250.00"_s);
        f.Servico.Valores.Aliquota = *Decimal::parse(u"2"_s);
        f.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
        f.Servico.ItemListaServico = u"01.07"_s;
        f.Servico.CodigoNBS = u"1.1502.10.00"_s;
        // The accents and the ampersand bring the encoding and the XML escaping into the byte
        // comparison.
        f.Servico.Discriminacao = u"Manutenção do caixa & balança"_s;
        f.Servico.CodigoMunicipio = u"9990001"_s;
        f.Prestador.IdentificacaoPrestador.CpfCnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        f.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
        return n;
    }
};

// The request with its signatures taken out, which change with the test
// certificate of each run.
QByteArray semAssinatura(const QString &xml)
{
    QString t = xml;
    // The lazy match ends at the nearest closing tag, so the content between two signatures stays
    // in the comparison; a greedy one would take out everything from the first signature to the
    // last. The dot has to match line breaks too, and the space or bracket after the name keeps
    // longer names such as SignatureValue from starting a match.
    t.remove(QRegularExpression(u"<Signature[ >].*?</Signature>"_s, QRegularExpression::DotMatchesEverythingOption));
    return t.toUtf8();
}

} // namespace

TEST(Ginfes, EachOperationSendsTheRequestOfItsCaseFolderAndReadsTheReply)
{
    CidadeGinfes g;
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderGinfes *>(g.nfse.Provider()), nullptr);
    g.nota(u"31"_s);
    g.nota(u"32"_s, QDate(2025, 12, 31)); // before the NBS code existed
    g.nfse.Emitir(u"5"_s, TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse &e = g.nfse.WebService().Emite;
    EXPECT_TRUE(e.Erros.isEmpty()) << erros(e).toStdString();
    EXPECT_TRUE(g.cidade.Falhas().isEmpty()) << g.cidade.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(e.Protocolo, u"G5"_s);
    vx::test::compareWithGolden(kPasta + u"envio/pedido.xml"_s, semAssinatura(e.ArquivoEnvio));
    vx::test::writeArtifact(u"nfse"_s, u"ginfes-lote.xml"_s, e.ArquivoEnvio.toUtf8());
    // The NBS code goes by each note's own issue date.
    EXPECT_EQ(e.ArquivoEnvio.count(u"<ns4:CodigoNbs>115021000</ns4:CodigoNbs>"_s), 1) << e.ArquivoEnvio.toStdString();

    g.nfse.ConsultarSituacao(u"G5"_s);
    const TNFSeConsultaSituacaoResponse &s = g.nfse.WebService().ConsultaSituacao;
    EXPECT_TRUE(s.Erros.isEmpty()) << erros(s).toStdString();
    EXPECT_EQ(s.Situacao, u"4"_s);
    vx::test::compareWithGolden(kPasta + u"consulta-situacao/pedido.xml"_s, semAssinatura(s.ArquivoEnvio));

    g.nfse.ConsultarLoteRps(u"G5"_s);
    const TNFSeConsultaLoteRpsResponse &l = g.nfse.WebService().ConsultaLoteRps;
    EXPECT_TRUE(l.Erros.isEmpty()) << erros(l).toStdString();
    // Fatal when the note is missing, because the next line dereferences the result.
    ASSERT_NE(g.nfse.NotasFiscais().FindByRps(u"32"_s), nullptr);
    EXPECT_EQ(g.nfse.NotasFiscais().FindByRps(u"32"_s)->NFSe().Numero, u"2002"_s);
    vx::test::compareWithGolden(kPasta + u"consulta-lote/pedido.xml"_s, semAssinatura(l.ArquivoEnvio));

    // The system answers the RPS query under its note query's root.
    g.nfse.ConsultarNFSeporRps(u"31"_s, u"A"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &r = g.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(r.Erros.isEmpty()) << erros(r).toStdString();
    EXPECT_EQ(r.NumeroNota, u"2101"_s);
    vx::test::compareWithGolden(kPasta + u"consulta-rps/pedido.xml"_s, semAssinatura(r.ArquivoEnvio));

    g.nfse.ConsultarNFSePorNumero(u"2002"_s);
    const TNFSeConsultaNFSeResponse &n = g.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(n.Erros.isEmpty()) << erros(n).toStdString();
    vx::test::compareWithGolden(kPasta + u"consulta-nfse/pedido.xml"_s, semAssinatura(n.ArquivoEnvio));

    // Cancels the note that the batch query matched to RPS 32.
    TInfCancelamento pedido;
    pedido.NumeroNFSe = u"2002"_s;
    pedido.CodCancelamento = u"2"_s;
    g.nfse.CancelarNFSe(pedido);
    const TNFSeCancelaNFSeResponse &c = g.nfse.WebService().CancelaNFSe;
    EXPECT_TRUE(c.Erros.isEmpty()) << erros(c).toStdString();
    EXPECT_EQ(c.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    vx::test::compareWithGolden(kPasta + u"cancelamento/pedido.xml"_s, semAssinatura(c.ArquivoEnvio));
    vx::test::writeArtifact(u"nfse"_s, u"ginfes-cancelamento.xml"_s, c.ArquivoEnvio.toUtf8());

    // The check after the send covered its own requests; this one covers the queries and the
    // cancellation too.
    EXPECT_TRUE(g.cidade.Falhas().isEmpty()) << g.cidade.Falhas().join(u'\n').toStdString();
    // The send follows its batch up (situation, then batch) before the
    // queries of the test.
    EXPECT_EQ(g.cidade.Operacoes(),
              (QStringList{u"RecepcionarLoteRpsV3"_s, u"ConsultarSituacaoLoteRpsV3"_s, u"ConsultarLoteRpsV3"_s,
                           u"ConsultarSituacaoLoteRpsV3"_s, u"ConsultarLoteRpsV3"_s,
                           u"ConsultarNfsePorRpsV3"_s, u"ConsultarNfseV3"_s, u"CancelarNfseV3"_s}))
        << g.cidade.Operacoes().join(u' ').toStdString();
}

TEST(Ginfes, ACancellationCodeThatIsNoNumberStopsBeforeSending)
{
    // Each case has one thing wrong and the rest valid, so the expected code does not depend on
    // which check runs first.
    struct Caso
    {
        const char *nome;
        QString numero, codigo, erro;
    } casos[] = {
        {"código vazio", u"77"_s, QString(), u"X109"_s},
        {"código com letras", u"77"_s, u"A1"_s, u"X109"_s},
        {"sem número", QString(), u"1"_s, u"X108"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        CidadeGinfes g;
        TInfCancelamento p;
        p.NumeroNFSe = k.numero;
        p.CodCancelamento = k.codigo;
        g.nfse.CancelarNFSe(p);
        const TNFSeCancelaNFSeResponse &c = g.nfse.WebService().CancelaNFSe;
        // Fatal, since first() may not be called on an empty list.
        ASSERT_FALSE(c.Erros.isEmpty());
        EXPECT_EQ(c.Erros.first().Codigo, k.erro);
        EXPECT_EQ(g.cidade.Pedidos(), 0);
    }
}
