#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/layouts/nacional/CamposDPS.h"
#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"
#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroNacionalDeTesteNFSe.h"
#include "tests/support/nfse/NacionalStandIn.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::NacionalStandIn;
using Caso = NacionalStandIn::Caso;

namespace {

const QString kNs = u"http://www.sped.fazenda.gov.br/nfse"_s;

// Folder and file name carry the same version: ve100 with root DPS gives
// nacional/1.00/DPS_v1.00.xsd under the schema directory. Any other version value falls to 1.01,
// so a new layout needs its own branch here.
QString schema(TVersaoNFSe v, const QString &raiz)
{
    const QString pasta = v == TVersaoNFSe::ve100 ? u"1.00"_s : u"1.01"_s;
    return QStringLiteral(VX_NFSE_SCHEMAS) + u"/nacional/"_s + pasta + u'/' + raiz + u"_v"_s + pasta + u".xsd"_s;
}

// The parse result is dereferenced without a check, so pass only literals that are well-formed
// decimals with a dot.
Decimal d(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }

// The component on the national test city with the national provider, its
// endpoint at the national API stand-in.
struct EmissaoNacional
{
    // Members are built in this order: home comes first and is released last, api must exist
    // before the constructor asks for its address, and ssl must precede nfse, whose initializer
    // takes it.
    vx::test::ScopedHome home;
    NacionalStandIn api;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    QTemporaryDir salvos;

    explicit EmissaoNacional(TVersaoNFSe versao = TVersaoNFSe::ve101)
    {
        // Static, so the text is parsed once and the registry outlives each component it is given
        // to. The class named in the row has to match the one registered just below.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"PadraoNacional;*;*;TVIVoNFSeProviderPadraoNacional;nacional;\n"_s);
        TVIVoNFSeProviderPadraoNacional::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, api.urlBase());
        cfg.setRegistro(registro);
        // The version in the city text is kept equal to Geral().Versao set below. The swap works
        // on the exact text Versao=1.01; for ve101 it replaces that text with itself.
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(vx::test::MembroNacionalDeTesteNFSe::CidadeDeTeste(api.urlBase())
                                                        .replace(u"Versao=1.01"_s, versao == TVersaoNFSe::ve100
                                                                                        ? u"Versao=1.00"_s
                                                                                        : u"Versao=1.01"_s)));
        // The provider's own definition, as when the installation has none.
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
        cfg.Geral().Versao = versao;
        // The code 9990002 is repeated in notaNacional and in the id and cLocEmi the test expects,
        // so these places have to change together.
        cfg.Geral().setCodigoMunicipio(9990002);
        // Saved files go to a temporary folder, which is deleted together with the fixture.
        cfg.Arquivos().setPathSalvar(salvos.path());
        cfg.Arquivos().PathNFSe = salvos.path() + u"/notas"_s;
    }
    TVIVoNFSeProviderPadraoNacional &provedor()
    {
        // A null provider or one of another class both fail the cast, so a wrong city setup ends
        // the test with a message rather than a null dereference.
        auto *p = dynamic_cast<TVIVoNFSeProviderPadraoNacional *>(nfse.Provider());
        if (!p)
            throw std::runtime_error("o provedor da cidade não é o nacional");
        return *p;
    }
    // Read from the configuration, so that the note's provider and the expected id follow
    // whichever issuer the setup installs.
    QString cnpj() { return nfse.Configuracoes().Geral().Emitente.CNPJ; }
};

// A service rendered and taken in the test city, every group the layout
// always writes filled.
TNFSe notaNacional(const QString &cnpj)
{
    TNFSe n;
    // Number 15 and series 1 appear again, zero-padded, in the id the test builds by hand.
    n.IdentificacaoRps.Numero = u"15"_s;
    n.IdentificacaoRps.Serie = u"1"_s;
    n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(9, 30));
    n.Competencia = QDateTime(QDate(2026, 12, 30), QTime(0, 0));
    n.verAplic = u"Vendrix 1.0"_s;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = cnpj;
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
    n.Prestador.Endereco.CodigoMunicipio = u"9990002"_s;
    n.Prestador.Endereco.UF = u"SP"_s;
    n.Prestador.Contato.Email = u"fiscal@loja.example"_s;
    n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
    n.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisSN;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    n.Servico.CodigoMunicipio = u"9990002"_s;
    n.Servico.ItemListaServico = u"010101"_s;
    // The ampersand, angle brackets and quotes are deliberate test data: they must be escaped on
    // writing and restored on reading, or the final comparison fails.
    n.Servico.Discriminacao = u"Analise & desenvolvimento <de> sistemas \"web\""_s;
    n.Servico.Valores.ValorServicos = d("1500.00");
    n.Servico.Valores.tribMun.tribISSQN = TtribISSQN::tiOperacaoTributavel;
    n.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trNaoRetido;
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
    n.Tomador.RazaoSocial = u"Maria da Silva"_s;
    return n;
}

// The lines of one INI text that the other lacks, each marked with its side.
QString diferencas(const QString &lida, const QString &esperada)
{
    // Lines are compared by presence, not position: an empty result means both texts have the same
    // set of lines, whatever their order or repetition. With A=1, B=2 read and A=1, B=3 expected,
    // the result is "lida: B=2" and "esperada: B=3".
    const QStringList a = lida.split(u"\r\n"_s), b = esperada.split(u"\r\n"_s);
    QStringList r;
    for (const QString &l : a)
        if (!b.contains(l))
            r << u"lida: "_s + l;
    for (const QString &l : b)
        if (!a.contains(l))
            r << u"esperada: "_s + l;
    return r.join(u'\n');
}

// One case of the round trip: nome labels the failure trace and the artifact file, and montar
// changes the base note in place.
struct Variante
{
    const char *nome;
    std::function<void(TNFSe &)> montar;
};

// Each entry starts from the untouched base note, so changes never add up from one variant to the
// next. Together they give deductions in three ways: by document, by amount and by percentage.
std::vector<Variante> variantes()
{
    return {
        {"mínima", [](TNFSe &) {}},
        {"tomador com endereço e intermediário",
         [](TNFSe &n) {
             auto &e = n.Tomador.Endereco;
             e.Endereco = u"Rua das Flores"_s;
             e.Numero = u"100"_s;
             e.Complemento = u"Sala 2"_s;
             e.Bairro = u"Centro"_s;
             e.CodigoMunicipio = u"3550308"_s;
             e.CEP = u"01001000"_s;
             n.Tomador.Contato.Telefone = u"1133334444"_s;
             n.Tomador.Contato.Email = u"maria@example.com"_s;
             n.Intermediario.Identificacao.CpfCnpj = u"11222333000181"_s;
             n.Intermediario.RazaoSocial = u"Agencia Intermediaria Ltda"_s;
         }},
        {"tomador no exterior",
         [](TNFSe &n) {
             // The base note already has a CPF, which is removed so that the Nif alone identifies
             // the foreign taker.
             n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             n.Tomador.IdentificacaoTomador.Nif = u"AR-20123456789"_s;
             auto &e = n.Tomador.Endereco;
             e.CodigoPais = 639; // Argentina
             e.CEP = u"C1002"_s;
             e.xMunicipio = u"Buenos Aires"_s;
             e.UF = u"CABA"_s;
             e.Endereco = u"Avenida de Mayo"_s;
             e.Numero = u"500"_s;
             e.Bairro = u"Monserrat"_s;
         }},
        {"dedução por documentos",
         [](TNFSe &n) {
             // The two documents take different paths: the first has an NF-e key and a supplier,
             // the second a plain number and, for drOutrasDeducoes, its own description. Each is
             // filled completely before the next New(), so no reference is used after the list
             // grows.
             auto &doc = n.Servico.Valores.DocDeducao.New();
             doc.chNFe = u"35261211222333000181550010000001231000001230"_s;
             doc.tpDedRed = TtpDedRed::drMateriais;
             doc.dtEmiDoc = QDateTime(QDate(2026, 12, 2), QTime(0, 0));
             doc.vDedutivelRedutivel = d("300.00");
             doc.vDeducaoReducao = d("300.00");
             doc.fornec.Identificacao.CpfCnpj = u"11222333000181"_s;
             doc.fornec.RazaoSocial = u"Materiais de Construcao Ltda"_s;
             auto &outro = n.Servico.Valores.DocDeducao.New();
             outro.nDoc = u"RECIBO-77"_s;
             outro.tpDedRed = TtpDedRed::drOutrasDeducoes;
             outro.xDescOutDed = u"Taxa de descarte"_s;
             outro.dtEmiDoc = QDateTime(QDate(2026, 12, 3), QTime(0, 0));
             outro.vDedutivelRedutivel = d("20.00");
             outro.vDeducaoReducao = d("20.00");
         }},
        {"substituição, descontos, tributos federais e totais",
         [](TNFSe &n) {
             n.subst.chSubstda = u"99900022112223330001810000100000000000000100000001"_s;
             n.subst.cMotivo = TcMotivo::cmOutros;
             n.subst.xMotivo = u"Valor do servico digitado errado"_s;
             auto &v = n.Servico.Valores;
             v.DescontoIncondicionado = d("10.50");
             v.ValorDeducoes = d("50.00");
             v.tribMun.pAliq = d("2.50");
             v.tribFed.CST = TCST::cst01;
             // The figures agree with each other: 0.65% of 1500.00 is 9.75 and 3.00% is 45.00;
             // with the 22.50 of IRRF they make the federal total of 77.25. The municipal total of
             // 37.50 is 2.50% of 1500.00.
             v.tribFed.vBCPisCofins = d("1500.00");
             v.tribFed.pAliqPis = d("0.65");
             v.tribFed.pAliqCofins = d("3.00");
             v.tribFed.vPis = d("9.75");
             v.tribFed.vCofins = d("45.00");
             v.tribFed.tpRetPisCofins = TtpRetPisCofins::trpcNaoRetido;
             v.tribFed.vRetIRRF = d("22.50");
             v.totTrib.vTotTribFed = d("77.25");
             v.totTrib.vTotTribEst = d("0.00");
             v.totTrib.vTotTribMun = d("37.50");
             n.Servico.infoCompl.xInfComp = u"Contrato 2026/14"_s;
             n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
         }},
        {"percentual de dedução e MEI",
         [](TNFSe &n) {
             n.OptanteSN = TOptanteSN::osnOptanteMEI;
             // Only a micro or small company names how it pays under the Simples.
             n.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisMunicipalpeloSN;
             // Here the deduction is a percentage and the tax total a single rate, where the
             // previous variant gives both as amounts.
             n.Servico.Valores.AliquotaDeducoes = d("10.00");
             n.Servico.Valores.totTrib.pTotTribSN = d("6.00");
         }},
    };
}

} // namespace

TEST(PadraoNacional, TheDpsIsSchemaValidAndReadsBackEqual)
{
    for (TVersaoNFSe versao : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        EmissaoNacional e(versao);
        for (const Variante &v : variantes()) {
            SCOPED_TRACE(std::string(v.nome) + (versao == TVersaoNFSe::ve100 ? " 1.00" : " 1.01"));
            TNFSe nota = notaNacional(e.cnpj());
            v.montar(nota);
            QString xml, alertas;
            // An ASSERT leaves the whole test, so the variants after a failed write or read do not
            // run; the EXPECT checks let the loop go on.
            ASSERT_TRUE(e.provedor().GerarXml(nota, xml, alertas));
            // Written before validation, so the XML is there to look at when the schema refuses
            // it. The variant "tomador no exterior" in 1.01 becomes
            // dps-tomador-no-exterior-101.xml.
            vx::test::writeArtifact(u"nfse"_s, u"dps-%1-%2.xml"_s.arg(QString::fromUtf8(v.nome).replace(u' ', u'-'),
                                                                       versao == TVersaoNFSe::ve100 ? u"100"_s : u"101"_s),
                                    xml.toUtf8());
            EXPECT_EQ(vx::test::ValidarComXmllint(xml.toUtf8(), schema(versao, u"DPS"_s)).toStdString(), "") << xml.toStdString();
            EXPECT_TRUE(alertas.isEmpty()) << alertas.toStdString();

            TNFSe lida;
            // Starts with the wrong type on purpose: finding txmlRPS afterwards shows that LerXML
            // set it.
            TtpXML tipo = TtpXML::txmlNFSe;
            QString tratado;
            ASSERT_TRUE(e.provedor().LerXML(xml, lida, tipo, tratado));
            EXPECT_EQ(tipo, TtpXML::txmlRPS);
            // The id has 45 characters: DPS, 7 of the municipality, 1 for the document type (1 for
            // an 11-digit CPF, otherwise 2), 14 of the document, 5 of the series and 15 of the
            // number. The last two parts end as 00001 and 000000000000015.
            const QString id = u"DPS9990002"_s + (e.cnpj().size() == 11 ? u"1"_s : u"2"_s) +
                               e.cnpj().rightJustified(14, u'0') + u"00001"_s + u"15"_s.rightJustified(15, u'0');
            EXPECT_EQ(lida.InfID.ID, id);
            // Every field written comes back into the field it came from.
            TNFSe esperada = nota;
            // The note had no id before writing, so the expected one gets the id just checked.
            // Producao and cLocEmi are copied from what was read, which takes them out of the
            // comparison; cLocEmi is therefore checked on its own.
            esperada.InfID.ID = id;
            esperada.Producao = lida.Producao;
            esperada.cLocEmi = lida.cLocEmi;
            EXPECT_EQ(lida.cLocEmi, u"9990002"_s);
            // The provider's own address goes only into a DPS its taker or
            // intermediary issues.
            esperada.Prestador.Endereco = lida.Prestador.Endereco;
            // The INI form first, for a readable difference; then every field.
            EXPECT_EQ(diferencas(e.provedor().GerarIni(lida), e.provedor().GerarIni(esperada)).toStdString(), "");
            EXPECT_TRUE(lida == esperada);
        }
    }
}
