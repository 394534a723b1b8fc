/*
 * Drives the national NFS-e layout, and the city systems with an interface built on it, from a
 * filled note to the reply read back. A fixture joins a local HTTP server, a component and a test
 * city; the settings go in before the city code, as the provider is chosen from them. Notes are
 * written, signed and packed by the component, then checked with xmllint, xmlsec1 and Python, so
 * that its own code does not judge itself. Servers collect what they find wrong in a list that the
 * test reads after the call. Golden folders and INI round trips cover the fields.
 */
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/layouts/nacional/CamposDPS.h"
#include "fiscal/nfse/layouts/nacional/EscritorDPS.h"
#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"
#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"
#include "fiscal/nfse/providers/ABase/ProvedorABaseAPIPropria.h"
#include "fiscal/nfse/providers/Citta/ProvedorCitta.h"
#include "fiscal/nfse/providers/Citta/ProvedorCittaAPIPropria.h"
#include "fiscal/nfse/providers/Coplan/ProvedorCoplanAPIPropria.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/providers/Pronim/ProvedorPronim202.h"
#include "fiscal/nfse/providers/Pronim/ProvedorPronimAPIPropria.h"
#include "fiscal/nfse/providers/SilTecnologia/ProvedorSilTecnologia203.h"
#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISS.h"
#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISS203.h"
#include "fiscal/nfse/providers/Tiplan/ProvedorTiplan203.h"
#include "fiscal/nfse/providers/SilTecnologia/ProvedorSilTecnologiaAPIPropria.h"
#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISSAPIPropria.h"
#include "fiscal/nfse/providers/Tiplan/ProvedorTiplanAPIPropria.h"
#include "tests/fiscal/nfse/CodigosDaResposta.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroNacionalDeTesteNFSe.h"
#include "tests/support/nfse/NacionalStandIn.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::NacionalStandIn;
using Caso = NacionalStandIn::Caso;

namespace {

// Besides going into the documents built here, this namespace qualifies the element names given to
// the signature check, as in kNs + ":infDPS", so both uses must stay the same.
const QString kNs = u"http://www.sped.fazenda.gov.br/nfse"_s;

QString schema(TVersaoNFSe v, const QString &raiz)
{
    // Folder and file name carry the same version. ve100 with "DPS" gives
    // ".../nacional/1.00/DPS_v1.00.xsd"; any version other than ve100 is taken as 1.01.
    const QString pasta = v == TVersaoNFSe::ve100 ? u"1.00"_s : u"1.01"_s;
    return QStringLiteral(VX_NFSE_SCHEMAS) + u"/nacional/"_s + pasta + u'/' + raiz + u"_v"_s + pasta + u".xsd"_s;
}

// Parses a literal of the tests. The result is dereferenced without a check, so the text has to be
// a valid decimal number with a point, such as "1500.00".
Decimal d(const char *t) { return *Decimal::parse(QString::fromLatin1(t)); }

// The component on the national test city with the national provider, its
// endpoint at the national API stand-in.
struct EmissaoNacional
{
    vx::test::ScopedHome home;
    NacionalStandIn api;
    vx::dfe::TDFeSSL ssl;
    // The component is built over ssl, so ssl has to be declared before it: members are made in
    // the order of declaration and destroyed in reverse, which keeps ssl and the server alive
    // until the component is gone.
    TVIVoNFSeX nfse{ssl};
    QTemporaryDir salvos;

    explicit EmissaoNacional(TVersaoNFSe versao = TVersaoNFSe::ve101)
    {
        // The table is a static of the constructor, so it is parsed once and shared by the
        // fixtures of both layout versions; its one row serves 1.00 as well as 1.01.
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"PadraoNacional;*;*;TVIVoNFSeProviderPadraoNacional;nacional;\n"_s);
        // The table row names a class by text. The class has to be registered under that name
        // before the component is asked for a provider, or there would be nothing to build from
        // the row.
        TVIVoNFSeProviderPadraoNacional::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, api.urlBase());
        cfg.setRegistro(registro);
        // The city's text is written for 1.01. For a 1.00 fixture the version is changed in the
        // text before it is parsed, so that the city row agrees with the version set in the
        // general settings below.
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(vx::test::MembroNacionalDeTesteNFSe::CidadeDeTeste(api.urlBase())
                                                        .replace(u"Versao=1.01"_s, versao == TVersaoNFSe::ve100
                                                                                        ? u"Versao=1.00"_s
                                                                                        : u"Versao=1.01"_s)));
        // The provider's own definition, as when the installation has none.
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
        cfg.Geral().Versao = versao;
        // Choosing the city comes after the registry, the city table, the definition and the
        // version, because the provider row is found from them.
        cfg.Geral().setCodigoMunicipio(9990002);
        // What the provider saves lands in the fixture's temporary folder, which QTemporaryDir
        // removes at the end; tests that look for a saved or an unsaved file search there.
        cfg.Arquivos().setPathSalvar(salvos.path());
        cfg.Arquivos().PathNFSe = salvos.path() + u"/notas"_s;
    }
    TVIVoNFSeProviderPadraoNacional &provedor()
    {
        // The cast fails both when there is no provider and when the city led to another class.
        // Throwing ends the test with a plain message, where a null reference would crash the
        // whole test program.
        auto *p = dynamic_cast<TVIVoNFSeProviderPadraoNacional *>(nfse.Provider());
        if (!p)
            throw std::runtime_error("o provedor da cidade não é o nacional");
        return *p;
    }
    // Expected ids and keys are built from this configured number, never from a literal, so they
    // follow the test issuer.
    QString cnpj() { return nfse.Configuracoes().Geral().Emitente.CNPJ; }
};

// A service rendered and taken in the test city, every group the layout
// always writes filled.
TNFSe notaNacional(const QString &cnpj)
{
    // Other tests lean on these values: number 15 and series 1 are part of the DPS ids they
    // rebuild, and the totals they expect start from a service value of 1500.00. Changing one here
    // means changing those expectations.
    TNFSe n;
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
    // The text holds an ampersand, angle brackets and quotes, so each document written from this
    // note also proves that its text is escaped and comes back unchanged.
    n.Servico.Discriminacao = u"Analise & desenvolvimento <de> sistemas \"web\""_s;
    n.Servico.Valores.ValorServicos = d("1500.00");
    n.Servico.Valores.tribMun.tribISSQN = TtribISSQN::tiOperacaoTributavel;
    // The ISS is not withheld in the base note. That is why the net value of an issued note made
    // from it equals the service value unless a case says otherwise.
    n.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trNaoRetido;
    n.Tomador.IdentificacaoTomador.CpfCnpj = u"52998224725"_s;
    n.Tomador.RazaoSocial = u"Maria da Silva"_s;
    return n;
}

// The lines of one INI text that the other lacks, each marked with its side.
QString diferencas(const QString &lida, const QString &esperada)
{
    // Lines are compared as sets: a line counts as equal wherever it stands in the other text, so
    // order and repetition are not noticed. With "A, B" read and "A, C" expected the result is
    // "lida: B" and "esperada: C"; equal sets give an empty text.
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

// One way of filling the note, applied on top of the base note. The name is also used for the
// artifact file, with its spaces turned into hyphens, so two variants of the same name would
// overwrite each other's files.
struct Variante
{
    const char *nome;
    std::function<void(TNFSe &)> montar;
};

std::vector<Variante> variantes()
{
    // The DPS, INI and NFS-e round trips all run over this list, so an entry added here must be
    // valid under both layout versions and must read back equal in the three of them. A group that
    // a layout leaves out needs its exception in those tests.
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
             // The base note's tax number is removed first, because this taker is identified by a
             // foreign number instead.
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
             // Two documents show two ways of naming one: the first by the key of an electronic
             // invoice and with its supplier, the second by a free number, without supplier, and
             // with the description that goes with other deductions.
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
             // The key is taken apart again when the note is read: its 13 digits from position 23
             // become the number of the replaced note.
             n.subst.chSubstda = u"99900022112223330001810000100000000000000100000001"_s;
             n.subst.cMotivo = TcMotivo::cmOutros;
             n.subst.xMotivo = u"Valor do servico digitado errado"_s;
             auto &v = n.Servico.Valores;
             v.DescontoIncondicionado = d("10.50");
             v.ValorDeducoes = d("50.00");
             v.tribMun.pAliq = d("2.50");
             v.tribFed.CST = TCST::cst01;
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
             // Here the deduction is a rate and the total tax one percentage for the Simples,
             // where the variant before gives a deduction amount and three tax values. The two
             // variants together cover both forms.
             n.Servico.Valores.AliquotaDeducoes = d("10.00");
             n.Servico.Valores.totTrib.pTotTribSN = d("6.00");
         }},
        {"comércio exterior e obra pelo código",
         [](TNFSe &n) {
             auto &c = n.Servico.comExt;
             c.mdPrestacao = TmdPrestacao::mpConsumoExterior;
             c.vincPrest = TvincPrest::vpSemVinculo;
             c.tpMoeda = 220;
             c.vServMoeda = d("350.75");
             c.mecAFComexP = TmecAFComexP::mapsDesconhecido;
             c.mecAFComexT = TmecAFComexT::matsDesconhecido;
             c.movTempBens = TMovTempBens::mtDesconhecido;
             c.nDI = u"DI123"_s;
             c.mdic = 1;
             n.ConstrucaoCivil.CodigoObra = u"OBRA-77"_s;
         }},
        {"obra no exterior, evento com endereço, locação e rodovia",
         [](TNFSe &n) {
             // The address abroad is written without its country code, so the code set here does
             // not come back; the reading tests allow for exactly that.
             auto &o = n.ConstrucaoCivil.Endereco;
             o.CodigoPais = 1600;
             o.CEP = u"1010"_s;
             o.xMunicipio = u"Buenos Aires"_s;
             o.UF = u"CABA"_s;
             o.Endereco = u"Calle Florida"_s;
             o.Numero = u"100"_s;
             o.Bairro = u"Centro"_s;
             auto &e = n.Servico.Evento;
             e.xNome = u"Feira & Congresso"_s;
             e.dtIni = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
             e.dtFim = QDateTime(QDate(2026, 12, 3), QTime(0, 0));
             e.Endereco.CEP = u"14800000"_s;
             e.Endereco.Endereco = u"Av. Brasil"_s;
             e.Endereco.Numero = u"10"_s;
             e.Endereco.Bairro = u"Centro"_s;
             // Rental and toll road are expected back under layout 1.00 alone. For 1.01 the DPS
             // test empties both groups in the note it compares with.
             n.Servico.Locacao.categ = Tcateg::cLocacao;
             n.Servico.Locacao.objeto = Tobjeto::oFerrovia;
             n.Servico.Locacao.extensao = u"120"_s;
             n.Servico.Locacao.nPostes = 8;
             auto &r = n.Servico.ExplRod;
             r.categVeic = TcategVeic::cvDesconhecido;
             r.nEixos = 2;
             r.rodagem = Trodagem::trDupla;
             r.sentido = u"1"_s;
             r.placa = u"ABC1234"_s;
             r.codAcessoPed = u"AC12345678"_s;
             r.codContrato = u"C001"_s;
         }},
        {"evento pelo identificador e obra pela inscrição",
         [](TNFSe &n) {
             n.Servico.Evento.xNome = u"Show"_s;
             n.Servico.Evento.dtIni = QDateTime(QDate(2026, 11, 20), QTime(0, 0));
             n.Servico.Evento.dtFim = QDateTime(QDate(2026, 11, 20), QTime(0, 0));
             n.Servico.Evento.idAtvEvt = u"EVT-2026-9"_s;
             // Both identifications of the work are filled on purpose. Under 1.01 the two are
             // expected back, while under 1.00 the registration wins and the work code has to be
             // gone from the note read.
             n.ConstrucaoCivil.inscImobFisc = u"IMOB-1"_s;
             n.ConstrucaoCivil.CodigoObra = u"OBRA-9"_s;
         }},
    };
}

} // namespace

// Writes each variant in both layouts, has xmllint validate it and reads it back. The note
// expected is the one written, adjusted in the few places where the layout changes or leaves out a
// value, and then compared in full.
TEST(PadraoNacional, TheDpsIsSchemaValidAndReadsBackEqual)
{
    for (TVersaoNFSe versao : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        // One fixture serves all variants of a version: GerarXml and LerXML work on the notes
        // handed to them, and nothing is added to the component's own list.
        EmissaoNacional e(versao);
        for (const Variante &v : variantes()) {
            SCOPED_TRACE(std::string(v.nome) + (versao == TVersaoNFSe::ve100 ? " 1.00" : " 1.01"));
            TNFSe nota = notaNacional(e.cnpj());
            v.montar(nota);
            QString xml, alertas;
            ASSERT_TRUE(e.provedor().GerarXml(nota, xml, alertas));
            vx::test::writeArtifact(u"nfse"_s, u"dps-%1-%2.xml"_s.arg(QString::fromUtf8(v.nome).replace(u' ', u'-'),
                                                                       versao == TVersaoNFSe::ve100 ? u"100"_s : u"101"_s),
                                    xml.toUtf8());
            // The validator's answer is empty for a valid document and otherwise holds its
            // messages, so comparing with "" prints them when the check fails.
            EXPECT_EQ(vx::test::ValidarComXmllint(xml.toUtf8(), schema(versao, u"DPS"_s)).toStdString(), "") << xml.toStdString();
            EXPECT_TRUE(alertas.isEmpty()) << alertas.toStdString();

            TNFSe lida;
            // The type starts as the wrong one, so the check after the reading proves that LerXML
            // sets it.
            TtpXML tipo = TtpXML::txmlNFSe;
            QString tratado;
            ASSERT_TRUE(e.provedor().LerXML(xml, lida, tipo, tratado));
            EXPECT_EQ(tipo, TtpXML::txmlRPS);
            // The id is "DPS" and 42 digits: 7 of the city, 1 for the kind of tax number (1 for a
            // CPF of 11 digits, otherwise 2), 14 of the number padded with zeros, 5 of the series
            // and 15 of the RPS number, here 000000000000015.
            const QString id = u"DPS9990002"_s + (e.cnpj().size() == 11 ? u"1"_s : u"2"_s) +
                               e.cnpj().rightJustified(14, u'0') + u"00001"_s + u"15"_s.rightJustified(15, u'0');
            EXPECT_EQ(lida.InfID.ID, id);
            // Every field written comes back into the field it came from.
            TNFSe esperada = nota;
            esperada.InfID.ID = id;
            // A replacing note names the replaced one from its key, and the
            // key goes with the other information.
            if (!nota.subst.chSubstda.isEmpty()) {
                // Position 23 comes after the city (7), the environment (1), the kind of tax
                // number (1) and the tax number (14); the next 13 digits are the note's number.
                // The key of this variant gives "0001000000000", which is checked as a literal
                // below.
                esperada.NfseSubstituida = nota.subst.chSubstda.mid(23, 13);
                // The base note has no other information, so the expected text begins with the
                // line break itself: the reader adds the break and the sentence whether or not
                // there was text before.
                esperada.OutrasInformacoes += u"\r\nChave da NFSe Substituida: "_s + nota.subst.chSubstda;
                EXPECT_EQ(lida.NfseSubstituida, u"0001000000000"_s);
            }
            // The environment flag is taken over from the note read and so is not tested here. The
            // issuing city is taken over too, but it has a check of its own right after.
            esperada.Producao = lida.Producao;
            esperada.cLocEmi = lida.cLocEmi;
            EXPECT_EQ(lida.cLocEmi, u"9990002"_s);
            // The provider's own address goes only into a DPS its taker or
            // intermediary issues.
            esperada.Prestador.Endereco = lida.Prestador.Endereco;
            // Layout 1.01 has no rental or toll-road group; in 1.00 a work
            // named by its property registration goes by that alone.
            if (versao == TVersaoNFSe::ve101) {
                esperada.Servico.Locacao = {};
                esperada.Servico.ExplRod = {};
            } else if (!nota.ConstrucaoCivil.inscImobFisc.isEmpty()) {
                // The work code is cleared in the expected note because layout 1.00 keeps the
                // registration alone; in 1.01 this branch is not taken and the code must come
                // back.
                esperada.ConstrucaoCivil.CodigoObra.clear();
            }
            // A work's address abroad carries no country code in the layout.
            if (nota.ConstrucaoCivil.Endereco.CodigoPais != 0)
                esperada.ConstrucaoCivil.Endereco.CodigoPais = lida.ConstrucaoCivil.Endereco.CodigoPais;
            // The INI form first, for a readable difference; then every field.
            EXPECT_EQ(diferencas(e.provedor().GerarIni(lida), e.provedor().GerarIni(esperada)).toStdString(), "");
            // Some groups are compared one at a time before the whole note, so a failure that the
            // INI text does not show still points to its group.
            EXPECT_TRUE(lida.Servico.comExt == esperada.Servico.comExt);
            EXPECT_TRUE(lida.Servico.Locacao == esperada.Servico.Locacao);
            EXPECT_TRUE(lida.Servico.Evento == esperada.Servico.Evento);
            EXPECT_TRUE(lida.Servico.ExplRod == esperada.Servico.ExplRod);
            EXPECT_TRUE(lida.ConstrucaoCivil == esperada.ConstrucaoCivil);
            EXPECT_TRUE(lida == esperada);
        }
    }
}

namespace {

// The key of a note that the component did not issue. Its last digit is a correct check digit: the
// key is accepted as it is, while the same 49 digits followed by 7 are refused.
const QString kChaveAlheia = u"99900022112223330001810000100000000000000100000001"_s;

// What the API saw of one request, unpacked by Python's own gzip and base64:
// one gzip member with the header bytes 1F 8B 08 00, mtime 0 and OS 255.
QByteArray desempacotadoPeloPython(const QString &json, const QString &membro)
{
    // An independent decoder reads the member, so a mistake shared by the component's own packing
    // and unpacking cannot hide. validate=True makes Python refuse signs outside the Base64
    // alphabet, which it would otherwise skip. A failed assertion reaches the error text, which
    // must be empty.
    QString erro;
    const QByteArray saida = vx::test::ExecutarComEntrada(
        u"python3"_s,
        {u"-c"_s, u"import sys,json,base64,gzip\n"
                  u"b=base64.b64decode(json.loads(sys.stdin.read())[sys.argv[1]],validate=True)\n"
                  u"assert b[:4]==b'\\x1f\\x8b\\x08\\x00',b[:4]\n"
                  u"assert b[4:8]==b'\\0\\0\\0\\0','mtime'\n"
                  u"assert b[9]==255,'OS'\n"
                  u"sys.stdout.buffer.write(gzip.decompress(b))"_s,
         membro},
        json.toUtf8(), &erro);
    EXPECT_EQ(erro.toStdString(), "");
    return saida;
}

QString textoDoPdf(const QString &arquivo)
{
    QString erro;
    QFile f(arquivo);
    // A file that cannot be opened gives an empty text, which fails the caller's comparison
    // instead of stopping here.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray texto = vx::test::ExecutarComEntrada(u"pdftotext"_s, {u"-"_s, u"-"_s}, f.readAll(), &erro);
    EXPECT_EQ(erro.toStdString(), "");
    // pdftotext ends a page with a form feed; trimmed() takes it off together with the line
    // breaks, so the text can be compared as it stands.
    return QString::fromUtf8(texto).trimmed();
}

} // namespace

// Follows one note through issuing, the query by DPS id, the query by key and the download of the
// PDF, all on one component, so each step works on what the one before left. The paths seen by the
// server are compared in order at the end.
TEST(PadraoNacional, IssuesQueriesAndDownloadsThroughTheNationalApi)
{
    EmissaoNacional e;
    e.nfse.NotasFiscais().New().NFSe() = notaNacional(e.cnpj());
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
    // ASSERT is used because what follows reads the issued note; without a successful send those
    // checks would just repeat the same failure.
    ASSERT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Codigo.toStdString() << r.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(e.api.Falhas().isEmpty()) << e.api.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(e.api.Caminhos(), QStringList{u"/SefinNacional/nfse"_s});
    // The kind of tax number is written as a fixed 2 here, which holds as long as the test issuer
    // is a company with a CNPJ.
    const QString id = u"DPS9990002"_s + u'2' + e.cnpj().rightJustified(14, u'0') + u"00001"_s + u"15"_s.rightJustified(15, u'0');
    // The server derives the key from the DPS id, so the test can work out beforehand which key
    // the issued note must have.
    const QString chave = NacionalStandIn::ChaveDoDps(id);
    EXPECT_TRUE(r.Sucesso);
    // Two identifiers come back in different fields: idNota keeps the DPS id that was sent, and
    // Link holds the access key of the note issued from it.
    EXPECT_EQ(r.idNota, id);
    EXPECT_EQ(r.Link, chave);
    // The function returns the reason why a key is invalid, so an empty text means that the key is
    // good.
    EXPECT_EQ(nacional::MotivoDaChaveInvalida(chave), QString());
    EXPECT_EQ(r.NumeroNota, u"1"_s);
    // The returned NFS-e went to the note it was issued from.
    ASSERT_EQ(e.nfse.NotasFiscais().Count(), 1);
    const TNotaFiscal &nota = e.nfse.NotasFiscais().Items(0);
    EXPECT_TRUE(nota.XmlNfse().contains(u"<infNFSe Id=\"NFS"_s + chave + u'"')) << nota.XmlNfse().toStdString();
    const QByteArray dps = nota.XmlRps.toUtf8();
    vx::test::writeArtifact(u"nfse"_s, u"dps-nacional-assinada.xml"_s, dps);
    EXPECT_EQ(vx::test::ValidarComXmllint(dps, schema(TVersaoNFSe::ve101, u"DPS"_s)).toStdString(), "");
    // The check is told the element whose Id the signature refers to, qualified by its namespace,
    // since "Id" counts as an XML identifier for xmlsec1 only where it is declared or named.
    EXPECT_EQ(vx::test::VerificarComXmlsec1(dps, {kNs + u":infDPS"_s}).toStdString(), "");
    // The packed bytes are compared with the signed text itself. A change made between signing and
    // packing, even to white space, would break the signature for the receiver.
    EXPECT_EQ(desempacotadoPeloPython(r.EnvelopeEnvio, u"dpsXmlGZipB64"_s), dps);

    // By the DPS id and by the key; then the DANFSe.
    e.nfse.ConsultarNFSeporRps(id, {}, {});
    const TNFSeConsultaNFSeporRpsResponse &porDps = e.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(porDps.Erros.isEmpty()) << porDps.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(porDps.idNota, chave);
    e.nfse.ConsultarNFSePorChave(chave);
    const TNFSeConsultaNFSeResponse &porChave = e.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(porChave.Erros.isEmpty()) << porChave.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(porChave.NumeroNota, u"1"_s);
    // The note found by the query is the one already in the list, so it is matched and not added:
    // the count stays at one.
    EXPECT_EQ(e.nfse.NotasFiscais().Count(), 1);
    e.nfse.ObterDANFSE(chave);
    const TNFSeObterDANFSEResponse &danfse = e.nfse.WebService().ObterDANFSE;
    EXPECT_TRUE(danfse.Sucesso) << danfse.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(danfse.PathNome.endsWith(chave + u"-nfse.pdf"_s)) << danfse.PathNome.toStdString();
    EXPECT_EQ(textoDoPdf(danfse.PathNome), u"DANFSe de teste"_s);
    // mid(1) skips the send, which was checked above. What is left shows that the DPS id goes to
    // the dps path and the key to the nfse and danfse paths.
    EXPECT_EQ(e.api.Caminhos().mid(1), (QStringList{u"/SefinNacional/dps/"_s + id, u"/SefinNacional/nfse/"_s + chave,
                                                     u"/SefinNacional/danfse/"_s + chave}));
    EXPECT_TRUE(e.api.Falhas().isEmpty()) << e.api.Falhas().join(u'\n').toStdString();
}

// Asks for the PDF of a valid key in four situations and checks three things together: the success
// flag, the error code and whether a file exists. A reply that is not a PDF must leave no file
// behind, whatever its status.
TEST(PadraoNacional, TheDanfseIsSavedOnlyWhenItIsAPdf)
{
    struct Caso
    {
        const char *nome;
        NacionalStandIn::Caso caso;
        bool conhecida;
        bool sucesso;
        const char *codigo;
    } casos[] = {
        {"PDF", NacionalStandIn::Caso::Sucesso, true, true, ""},
        // The API answers 404 with a JSON problem for a key it does not hold.
        {"chave que a API não tem", NacionalStandIn::Caso::Sucesso, false, false, "X214"},
        {"recusa com erros", NacionalStandIn::Caso::Erros, true, false, "E0014"},
        // A JSON with no error is still no PDF: never saved under the PDF's name.
        {"JSON sem erros", NacionalStandIn::Caso::Alertas, true, false, "X214"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EmissaoNacional e;
        e.api.setCaso(c.caso);
        // The server knows a key only after it was added, so leaving this out gives the case of a
        // note the API does not hold.
        if (c.conhecida)
            e.api.AdicionarNota(kChaveAlheia, u"<DPS/>"_s);
        e.nfse.ObterDANFSE(kChaveAlheia);
        const TNFSeObterDANFSEResponse &r = e.nfse.WebService().ObterDANFSE;
        EXPECT_EQ(r.Sucesso, c.sucesso);
        // value(0) gives a default entry when the list is empty, so the successful case compares
        // an empty code with "" and does not read past the end of the list.
        EXPECT_EQ(r.Erros.value(0).Codigo.toStdString(), c.codigo) << r.Erros.value(0).Descricao.toStdString();
        // The path is worked out from the settings and not taken from the response, as a refused
        // download may give no path at all and the absence of the file still has to be proved.
        const QString pdf = e.nfse.Configuracoes().Arquivos().GetPathNFSe({}, e.cnpj(), {}) + u'/' + kChaveAlheia +
                            u"-nfse.pdf"_s;
        EXPECT_EQ(QFile::exists(pdf), c.sucesso) << pdf.toStdString();
        // One request is made in all four cases: the key itself is valid, so the refusal comes
        // from the reply and not from a check before sending.
        EXPECT_EQ(e.api.Pedidos(), 1);
        EXPECT_TRUE(e.api.Falhas().isEmpty()) << e.api.Falhas().join(u'\n').toStdString();
    }
}

// Gives the component input that it has to refuse by itself. Each case must end with its own error
// code and a telling description, and the server must not have seen a single request.
TEST(PadraoNacional, BadInputStopsBeforeAnythingIsSent)
{
    struct Caso
    {
        const char *nome;
        // The function returns the common base of the responses, so operations with different
        // response types fit in one table. What it returns must outlive the call: most refer to
        // the component's own response.
        std::function<const TNFSeWebserviceResponse &(EmissaoNacional &)> rodar;
        const char *codigo;
        const char *contem;
    } casos[] = {
        {"chave curta",
         [](EmissaoNacional &e) -> const TNFSeWebserviceResponse & {
             e.nfse.ConsultarNFSePorChave(u"123"_s);
             return e.nfse.WebService().ConsultaNFSe;
         },
         "X118", "são 50 dígitos"},
        {"chave que sai do caminho",
         [](EmissaoNacional &e) -> const TNFSeWebserviceResponse & {
             // The key becomes part of the URL path, so a text with path steps has to fail as a
             // key before a URL is made from it.
             e.nfse.ConsultarNFSePorChave(u"../../../SefinNacional/nfse"_s);
             return e.nfse.WebService().ConsultaNFSe;
         },
         "X118", "inválida"},
        {"dígito verificador errado",
         [](EmissaoNacional &e) -> const TNFSeWebserviceResponse & {
             // The length is right and the digits are digits; only the last one differs from the
             // good key, so this case reaches the check digit and no earlier check.
             e.nfse.ObterDANFSE(kChaveAlheia.left(49) + u'7');
             return e.nfse.WebService().ObterDANFSE;
         },
         "X118", "dígito verificador"},
        {"id da DPS curto",
         [](EmissaoNacional &e) -> const TNFSeWebserviceResponse & {
             e.nfse.ConsultarNFSeporRps(u"DPS123"_s, {}, {});
             return e.nfse.WebService().ConsultaNFSeporRps;
         },
         "X126", "42 dígitos"},
        {"RPS de 16 dígitos",
         [](EmissaoNacional &e) -> const TNFSeWebserviceResponse & {
             TNFSe n = notaNacional(e.cnpj());
             // Sixteen digits are one more than the DPS id has room for. The number has to be
             // refused and not cut, since a cut number would name another note.
             n.IdentificacaoRps.Numero = u"1234567890123456"_s;
             e.nfse.NotasFiscais().New().NFSe() = n;
             e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
             return e.nfse.WebService().Emite;
         },
         "X127", "Número do RPS com mais de 15"},
        {"tomador sem nome",
         [](EmissaoNacional &e) -> const TNFSeWebserviceResponse & {
             TNFSe n = notaNacional(e.cnpj());
             n.Tomador.RazaoSocial.clear();
             e.nfse.NotasFiscais().New().NFSe() = n;
             e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
             return e.nfse.WebService().Emite;
         },
         "X129", "sem nome"},
        {"NSU negativo",
         [](EmissaoNacional &e) -> const TNFSeWebserviceResponse & {
             e.nfse.ConsultarDFe(-1);
             return e.nfse.WebService().ConsultarDFe;
         },
         "X118", "NSU"},
        {"evento sem chave",
         [](EmissaoNacional &e) -> const TNFSeWebserviceResponse & {
             // The function hands back a reference, so this response has to be static to be alive
             // when the caller reads it. Being static it also keeps its content between calls,
             // which is why the next line empties it.
             static TNFSeEnviarEventoResponse r;
             r = {};
             e.provedor().EnviarEvento(r);
             return r;
         },
         "X004", "Nenhum Evento"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EmissaoNacional e;
        const TNFSeWebserviceResponse &r = c.rodar(e);
        EXPECT_FALSE(r.Sucesso);
        // ASSERT guards the calls of first() below, which need a list with at least one entry.
        ASSERT_FALSE(r.Erros.isEmpty());
        EXPECT_EQ(r.Erros.first().Codigo.toStdString(), c.codigo);
        EXPECT_TRUE(r.Erros.first().Descricao.contains(QString::fromUtf8(c.contem))) << r.Erros.first().Descricao.toStdString();
        EXPECT_EQ(e.api.Pedidos(), 0);
    }
}

// Sends three types of event with the same fields filled, and checks the request as the server
// received it, the response read from the reply and the file kept on disk.
TEST(PadraoNacional, EventsAreSignedSentAndRead)
{
    struct Caso
    {
        const char *nome;
        TtpEvento tipo;
        const char *xDesc;
        const char *corpo; // what the event element holds after xDesc
    } casos[] = {
        {"cancelamento", TtpEvento::teCancelamento, "Cancelamento de NFS-e", "<cMotivo>1</cMotivo><xMotivo>Erro na emissão do valor</xMotivo>"},
        {"substituição", TtpEvento::teCancelamentoSubstituicao, "Cancelamento de NFS-e por Substituição",
         "<cMotivo>01</cMotivo><xMotivo>Erro na emissão do valor</xMotivo><chSubstituta>99900022112223330001810000100000000000000100000001</chSubstituta>"},
        {"confirmação do tomador", TtpEvento::teConfirmacaoTomador, "Manifestação de NFS-e - Confirmação do Tomador", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EmissaoNacional e;
        // Forty-two equal digits have the length of a DPS id, which is all the server needs to
        // derive a key from it.
        const QString chave = NacionalStandIn::ChaveDoDps(u"DPS"_s + QString(42, u'1'));
        TNFSeEnviarEventoResponse r;
        TpedRegEvento &p = r.InfEvento.pedRegEvento;
        p.chNFSe = chave;
        p.tpEvento = c.tipo;
        // These fields are filled for every type, and the type decides what is written: the
        // cancellation carries the reason as "1", the substitution as "01" with the replacing key
        // added, and the confirmation carries neither reason nor text.
        p.cMotivo = 1;
        p.xMotivo = u"Erro na emissão do valor"_s;
        p.chSubstituta = kChaveAlheia;
        p.dhEvento = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
        e.provedor().EnviarEvento(r);
        EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Codigo.toStdString() << r.Erros.value(0).Descricao.toStdString();
        EXPECT_TRUE(e.api.Falhas().isEmpty()) << e.api.Falhas().join(u'\n').toStdString();
        // The event goes to the path of the note it belongs to, so the key appears in the path as
        // well as in the signed request.
        EXPECT_EQ(e.api.Caminhos(), QStringList{u"/SefinNacional/nfse/"_s + chave + u"/eventos"_s});
        ASSERT_EQ(e.api.Documentos().size(), 1);
        const QString pedido = e.api.Documentos().first();
        const QString codigo = tpEventoToStr(c.tipo);
        // Without its first letter the element name is the six digits of the type, 101101 for a
        // cancellation. The request's id is "PRE", the 50 digits of the key and these six.
        EXPECT_TRUE(pedido.contains(u"<infPedReg Id=\"PRE"_s + chave + codigo.mid(1) + u"\">"_s)) << pedido.toStdString();
        EXPECT_TRUE(pedido.contains(u"<"_s + codigo + u"><xDesc>"_s + QString::fromUtf8(c.xDesc) + u"</xDesc>"_s +
                                    QString::fromUtf8(c.corpo) + u"</"_s + codigo + u'>'))
            << pedido.toStdString();
        // The moment was given without an offset; the expected text keeps its wall clock of 10:00
        // and adds the -03:00 of the test city's state.
        EXPECT_TRUE(pedido.contains(u"<dhEvento>2026-12-30T10:00:00-03:00</dhEvento>"_s));
        EXPECT_EQ(desempacotadoPeloPython(r.EnvelopeEnvio, u"pedidoRegistroEventoXmlGZipB64"_s), pedido.toUtf8());
        // The registered event is read back by its id: only a cancellation
        // says the note is cancelled.
        const bool cancelamento = c.tipo == TtpEvento::teCancelamento;
        // The id read from the reply has three parts: the key (50 digits), the type (6) and the
        // sequence number in three digits, here "001".
        EXPECT_EQ(r.idEvento, chave + codigo.mid(1) + u"001"_s);
        EXPECT_EQ(r.tpEvento, c.tipo);
        // A cancellation by substitution is a different type and does not set this flag either,
        // although its description speaks of a cancellation too.
        EXPECT_EQ(r.SucessoCanc, cancelamento);
        EXPECT_EQ(r.DescSituacao, cancelamento ? u"Nota Cancelada"_s : QString());
        EXPECT_EQ(r.InfEvento.nSeqEvento, 1);
        // The registered event is kept as the API gave it, named by its id.
        EXPECT_TRUE(r.ArquivoRetorno.contains(u"<infEvento Id=\"EVT"_s + chave + codigo.mid(1) + u"001\">"_s))
            << r.ArquivoRetorno.toStdString();
        EXPECT_EQ(QFileInfo(r.PathNome).fileName(), r.idEvento + u"-procEveNFSe.xml"_s) << r.PathNome.toStdString();
        EXPECT_TRUE(r.PathNome.startsWith(e.salvos.path())) << r.PathNome.toStdString();
        QFile salvo(r.PathNome);
        ASSERT_TRUE(salvo.open(QIODevice::ReadOnly)) << r.PathNome.toStdString();
        // The saved file must hold the same text as the response: a registered event is a signed
        // document and may not be written in another form.
        EXPECT_EQ(QString::fromUtf8(salvo.readAll()), r.ArquivoRetorno);
    }
}

// An event sent without a moment of its own states the instant it is sent,
// told on the shop's clock beside the state's offset: on a machine running
// in UTC its wall clock is hours ahead of the shop's.
TEST(PadraoNacional, AnEventsMomentIsTheInstantItIsSentOnTheShopsClock)
{
    // The process runs in UTC for the whole test, so the machine's clock and the shop's clock
    // differ. On a machine in the shop's own zone a confusion of the two would not show.
    const vx::test::FusoDoProcesso utc("UTC");
    EmissaoNacional e;
    const QString chave = NacionalStandIn::ChaveDoDps(u"DPS"_s + QString(42, u'1'));
    TNFSeEnviarEventoResponse r;
    TpedRegEvento &p = r.InfEvento.pedRegEvento;
    p.chNFSe = chave;
    p.tpEvento = TtpEvento::teCancelamento;
    p.cMotivo = 1;
    p.xMotivo = u"Erro na emissão do valor"_s;
    // Two readings of the clock enclose the send. The moment written must lie between them, which
    // works however long the signing takes.
    const QDateTime antes = QDateTime::currentDateTimeUtc();
    e.provedor().EnviarEvento(r);
    const QDateTime depois = QDateTime::currentDateTimeUtc();
    ASSERT_EQ(e.api.Documentos().size(), 1) << r.Erros.value(0).Descricao.toStdString();
    const QString pedido = e.api.Documentos().first();
    const QRegularExpressionMatch m =
        QRegularExpression(u"<dhEvento>([^<]+)</dhEvento>"_s).match(pedido);
    ASSERT_TRUE(m.hasMatch()) << pedido.toStdString();
    const QString escrito = m.captured(1);
    EXPECT_TRUE(escrito.endsWith(u"-03:00"_s)) << escrito.toStdString();
    // The text carries its offset, so the value parsed is an instant and can be compared with UTC.
    // If it is 15:00:00 in UTC, "12:00:00-03:00" is right, while "15:00:00-03:00" would be three
    // hours later and fail the upper bound.
    const QDateTime instante = QDateTime::fromString(escrito, Qt::ISODate);
    ASSERT_TRUE(instante.isValid()) << escrito.toStdString();
    // Whole seconds are written: the instant falls within the send's second.
    EXPECT_GE(instante.toSecsSinceEpoch(), antes.toSecsSinceEpoch()) << escrito.toStdString();
    // Both bounds are cut to whole seconds too. With a send from 10:00:00.8 to 10:00:01.2, a
    // written 10:00:00 is earlier than the first reading but falls in the same second.
    EXPECT_LE(instante.toSecsSinceEpoch(), depois.toSecsSinceEpoch()) << escrito.toStdString();
}

namespace {
// The national provider with its event reply's reading in reach, for a
// reply no case of the stand-in gives.
class LeitorDoEventoNacional : public TVIVoNFSeProviderPadraoNacional
{
public:
    using TVIVoNFSeProviderPadraoNacional::TratarRetornoEnviarEvento;
    using TVIVoNFSeProviderPadraoNacional::TVIVoNFSeProviderPadraoNacional;
};
} // namespace

// An event reply whose packed event unpacks to nothing registered nothing:
// X211, no event read and no file kept. The packing is Python's gzip and
// base64, as the API's.
TEST(PadraoNacional, AnEventReplyThatUnpacksToNothingIsNoEvent)
{
    EmissaoNacional e;
    // This provider is made directly from the built-in definition, beside the one of the fixture,
    // because the method under test is reachable through the derived class alone.
    LeitorDoEventoNacional p(e.nfse.Configuracoes(), e.ssl,
                             vx::IniFile::fromText(TVIVoNFSeProviderPadraoNacional::DefinicaoPadrao()));
    QString erro;
    const QByteArray vazio = vx::test::ExecutarComEntrada(
        u"python3"_s, {u"-c"_s, u"import sys,gzip,base64\nsys.stdout.write(base64.b64encode(gzip.compress(b'')).decode())"_s},
        {}, &erro);
    ASSERT_EQ(erro.toStdString(), "");
    // The packed form of nothing is itself a non-empty text. This makes sure that the reply does
    // have an event member, so the case is not the same as a reply without one.
    ASSERT_FALSE(vazio.isEmpty());
    TNFSeEnviarEventoResponse r;
    // The reply is placed straight into the response and the reading step is called alone; no
    // request is made for it.
    r.ArquivoRetorno = u"{\"tipoAmbiente\":2,\"dataHoraProcessamento\":\"2026-12-30T10:00:02-03:00\",\"eventoXmlGZipB64\":\""_s
                       + QString::fromLatin1(vazio) + u"\"}"_s;
    p.TratarRetornoEnviarEvento(r);
    ASSERT_EQ(r.Erros.size(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, u"X211"_s);
    EXPECT_EQ(r.Erros[0].Descricao, u"Não foi retornado nenhum Evento."_s);
    EXPECT_TRUE(r.idEvento.isEmpty());
    EXPECT_FALSE(r.SucessoCanc);
    EXPECT_TRUE(r.PathNome.isEmpty());
    // The subfolders are searched as well and by a part of the name, since a file saved by mistake
    // could lie in any folder under the settings' path.
    QDirIterator salvos(e.salvos.path(), {u"*procEveNFSe*"_s}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(salvos.hasNext()) << salvos.next().toStdString();
}

// Queries the events of a note in three ways, then asks for the distribution by NSU on the same
// component and checks that a damaged document does not stop the reading of its neighbours.
TEST(PadraoNacional, EventQueriesAndDistribution)
{
    EmissaoNacional e;
    const QString chave = NacionalStandIn::ChaveDoDps(u"DPS"_s + QString(42, u'2'));
    e.api.AdicionarNota(chave, u"<DPS/>"_s);
    // The path grows with what is asked: nothing for the events of any type, the type's six
    // digits, and then the sequence in three digits, so 2 becomes "002".
    struct Consulta
    {
        TtpEvento tipo;
        int sequencia;
        QString caminho;
    } consultas[] = {
        {TtpEvento::teNenhum, 0, u"/eventos"_s},
        {TtpEvento::teCancelamento, 0, u"/eventos/101101"_s},
        // One event by its sequence comes Base64-encoded twice.
        {TtpEvento::teCancelamento, 2, u"/eventos/101101/002"_s},
    };
    for (const Consulta &c : consultas) {
        SCOPED_TRACE(c.caminho.toStdString());
        // A sequence of 0 stands for "not given" in this table, and the call is then made without
        // that argument, so the component's own default is tested too.
        if (c.sequencia)
            e.nfse.ConsultarEvento(chave, c.tipo, c.sequencia);
        else
            e.nfse.ConsultarEvento(chave, c.tipo);
        const TNFSeConsultarEventoResponse &r = e.nfse.WebService().ConsultarEvento;
        EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
        ASSERT_EQ(r.Resumos.size(), 1);
        EXPECT_EQ(r.Resumos[0].ChaveDFe, chave);
        EXPECT_EQ(r.Resumos[0].tpEvento, TtpEvento::teCancelamento);
        EXPECT_EQ(r.Resumos[0].TipoDoc, u"Evento de Cancelamento de NFS-e"_s);
        // The sequence is read from the event that came back, so it is 1 even in the case that
        // asked for the second one.
        EXPECT_EQ(r.Resumos[0].nSeqEvento, 1);
        EXPECT_EQ(e.api.Caminhos().last(), u"/SefinNacional/nfse/"_s + chave + c.caminho);
    }

    // The distribution: an NFS-e, a broken item and an event; the broken one
    // is told and the others are read.
    e.nfse.ConsultarDFe(1);
    const TNFSeConsultarDFeResponse &d = e.nfse.WebService().ConsultarDFe;
    EXPECT_EQ(e.api.Caminhos().last(), u"/SefinNacional/DFe/1"_s);
    EXPECT_EQ(d.Situacao, u"DOCUMENTOS_LOCALIZADOS"_s);
    // The damaged document keeps its place in the summaries: the list has three entries, and the
    // event after it is still at index 2.
    ASSERT_EQ(d.Resumos.size(), 3);
    EXPECT_EQ(d.Resumos[0].NSU, 1);
    EXPECT_EQ(d.Resumos[0].NumeroNota, u"1"_s);
    EXPECT_EQ(d.Resumos[2].idEvento, chave + u"101101001"_s);
    ASSERT_EQ(d.Erros.size(), 1);
    EXPECT_EQ(d.Erros[0].Codigo, u"X999"_s);
    EXPECT_TRUE(d.Erros[0].Descricao.contains(u"Base64"_s)) << d.Erros[0].Descricao.toStdString();
    // One document that could not be read is enough to take the success away, even though the
    // other two were read and can be used.
    EXPECT_FALSE(d.Sucesso);
    // The NFS-e that matched no note of the list came in as a new one.
    EXPECT_EQ(e.nfse.NotasFiscais().Count(), 1);
    EXPECT_TRUE(e.api.Falhas().isEmpty()) << e.api.Falhas().join(u'\n').toStdString();
}

// Calls the static reading steps directly with texts that the local server does not send: a page
// that is no JSON, and one object with errors and alerts under several names.
TEST(PadraoNacional, RepliesOfTheApi)
{
    // A reply that is no JSON is one E9999 error with the whole text.
    TNFSeEmiteResponse r;
    const QString pagina = u"<html><body>Bad Gateway</body></html>"_s;
    // A text that is no JSON is turned into a JSON object with an error in it, so that the
    // ordinary error reader handles it and no second way of reporting is needed.
    const QJsonObject o = QJsonDocument::fromJson(TVIVoNFSeProviderPadraoNacional::TratarXmlRetornado(pagina).toUtf8()).object();
    TVIVoNFSeProviderPadraoNacional::ProcessarMensagemErrosJson(o, r);
    ASSERT_EQ(r.Erros.size(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, u"E9999"_s);
    EXPECT_EQ(r.Erros[0].Descricao, pagina);
    // A reply that is already JSON passes through unchanged, with the blanks around it.
    EXPECT_EQ(TVIVoNFSeProviderPadraoNacional::TratarXmlRetornado(u" {\"a\":1} "_s), u" {\"a\":1} "_s);

    // "Erros" before "erros"; the lower-case members when "Codigo" is empty;
    // the alerts of both names.
    TNFSeEmiteResponse s;
    TVIVoNFSeProviderPadraoNacional::ProcessarMensagemErrosJson(
        QJsonDocument::fromJson(
            R"({"erros":[{"codigo":"E2","descricao":"Dois"}],"Erros":[{"Codigo":"","codigo":"E1","descricao":"Um","complemento":"Faça assim."}],"erro":{"Codigo":"E3","Descricao":"Três"},"alertas":[{"codigo":"A1","descricao":"Atenção"}]})")
            .object(),
        s);
    // The input has "erros" written before "Erros", yet E1 is expected first, so the order is the
    // reader's and not that of the reply. The single object "erro" comes last, and E1 shows the
    // fallback from an empty "Codigo" to "codigo".
    ASSERT_EQ(s.Erros.size(), 3);
    EXPECT_EQ(s.Erros[0].Codigo, u"E1"_s);
    EXPECT_EQ(s.Erros[0].Correcao, u"Faça assim."_s);
    EXPECT_EQ(s.Erros[1].Codigo, u"E2"_s);
    EXPECT_EQ(s.Erros[2].Descricao, u"Três"_s);
    ASSERT_EQ(s.Alertas.size(), 1);
    EXPECT_EQ(s.Alertas[0].Codigo, u"A1"_s);
}

// Writes each variant as INI text, reads it back and compares both the text written again and the
// note. After that, one note with issued data and three deduction documents checks the order of
// the sections.
TEST(PadraoNacional, TheIniFormReadsBackEqual)
{
    EmissaoNacional e;
    for (const Variante &v : variantes()) {
        SCOPED_TRACE(v.nome);
        TNFSe nota = notaNacional(e.cnpj());
        v.montar(nota);
        const QString ini = e.provedor().GerarIni(nota);
        vx::test::writeArtifact(u"nfse"_s, u"ini-nacional-%1.ini"_s.arg(QString::fromUtf8(v.nome).replace(u' ', u'-')),
                                ini.toUtf8());
        // A blank line would part the sections in many INI files; this form has none, and the text
        // is compared with golden files elsewhere, so its exact shape counts.
        EXPECT_FALSE(ini.contains(u"\r\n\r\n"_s));
        EXPECT_TRUE(ini.startsWith(u"[IdentificacaoNFSe]\r\nTipoXML=RPS\r\n[IdentificacaoRps]\r\n"_s)) << ini.toStdString();
        TNFSe lida;
        ASSERT_TRUE(e.provedor().LerIni(ini, lida));
        EXPECT_EQ(diferencas(e.provedor().GerarIni(lida), ini).toStdString(), "");
        // The form keeps no country for a work's address.
        TNFSe esperada = nota;
        // Zero is what a missing country code reads as. It is set for each variant, though it
        // makes a difference only where the work had a country.
        esperada.ConstrucaoCivil.Endereco.CodigoPais = 0;
        EXPECT_TRUE(lida == esperada);
    }

    // The documents come each with its supplier, in order; an NFS-e carries
    // its own sections first.
    TNFSe nota = notaNacional(e.cnpj());
    for (int i = 0; i < 3; ++i)
        nota.Servico.Valores.DocDeducao.New().nDoc = QString::number(i + 1);
    // Marking the note as issued brings the issuer and value sections into the text. For the
    // variants above, marked as RPS, the identification of the RPS comes directly after the first
    // section.
    nota.tpXML = TtpXML::txmlNFSe;
    nota.infNFSe.ID = u"NFS"_s + kChaveAlheia;
    nota.infNFSe.nNFSe = u"77"_s;
    nota.infNFSe.ambGer = TambGer::agSistemaNacional;
    nota.infNFSe.dhProc = QDateTime(QDate(2026, 12, 30), QTime(10, 0, 1));
    nota.infNFSe.valores.ValorIss = d("37.50");
    nota.infNFSe.Emit.RazaoSocial = u"Loja Exemplo Ltda"_s;
    nota.Numero = u"77"_s;
    nota.ChaveAcesso = kChaveAlheia;
    const QString ini = e.provedor().GerarIni(nota);
    QStringList secoes;
    for (const QString &l : ini.split(u"\r\n"_s))
        if (l.startsWith(u'['))
            secoes << l;
    EXPECT_EQ(secoes.mid(0, 4), (QStringList{u"[IdentificacaoNFSe]"_s, u"[Emitente]"_s, u"[ValoresNFSe]"_s,
                                            u"[IdentificacaoRps]"_s}));
    // The position is asserted first because indexOf gives -1 for a missing section, and a slice
    // taken from there would fail without saying why.
    const qsizetype d1 = secoes.indexOf(u"[DocumentosDeducoes001]"_s);
    ASSERT_GE(d1, 0);
    // Each document is followed by its supplier even though no supplier was filled in, so the
    // numbers of both kinds of section always run together.
    EXPECT_EQ(secoes.mid(d1, 6), (QStringList{u"[DocumentosDeducoes001]"_s, u"[DocumentosDeducoesFornecedor001]"_s,
                                             u"[DocumentosDeducoes002]"_s, u"[DocumentosDeducoesFornecedor002]"_s,
                                             u"[DocumentosDeducoes003]"_s, u"[DocumentosDeducoesFornecedor003]"_s}));
    EXPECT_EQ(secoes.last(), u"[totTrib]"_s);
    TNFSe lida;
    ASSERT_TRUE(e.provedor().LerIni(ini, lida));
    EXPECT_EQ(diferencas(e.provedor().GerarIni(lida), ini).toStdString(), "");
    // An issued note read gets its totals: nothing withheld or discounted here.
    TNFSe esperada = nota;
    // Reading an issued note works out its totals. No deduction, discount or withholding is
    // present, so the 1500.00 of the service is the tax base, the net value and the total alike;
    // the ISS of 37.50 is owed but not withheld.
    esperada.Servico.Valores.BaseCalculo = d("1500.00");
    esperada.Servico.Valores.ValorLiquidoNfse = d("1500.00");
    esperada.Servico.Valores.ValorTotalNotaFiscal = d("1500.00");
    EXPECT_TRUE(lida == esperada);

    // A reason code the layout does not know is told, not taken as none.
    TNFSe ruim;
    EXPECT_THROW(e.provedor().LerIni(u"[IdentificacaoRps]\r\ncMotivoEmisTI=9\r\n"_s, ruim), std::exception);
}

namespace {

// A case folder of the national layout: "nota.ini", the note in the national
// INI form; "esperado-dps.xml", the DPS it writes (unsigned);
// "esperado-alertas.txt", the writer's alerts, one a line; and
// "esperado-lida.ini", the note that DPS reads back as.
class DpsNacionalGolden : public ::testing::TestWithParam<QString>
{
};

} // namespace

// Runs one golden folder through the whole chain: the INI text to a note, the note to a DPS, the
// DPS back to a note and that note to INI text again. Each stage has its expected file.
TEST_P(DpsNacionalGolden, Caso)
{
    const QString pasta = QStringLiteral(VX_NFSE_LAYOUTS_DATA) + u'/' + GetParam() + u'/';
    EmissaoNacional e;
    const QByteArray ini = vx::test::readGoldenFile(pasta + u"nota.ini"_s);
    TNFSe nota;
    ASSERT_TRUE(e.provedor().LerIni(QString::fromUtf8(ini), nota));
    // The form reads back into the same text.
    vx::test::compareWithGolden(pasta + u"nota.ini"_s, e.provedor().GerarIni(nota).toUtf8());
    QString xml, alertas;
    ASSERT_TRUE(e.provedor().GerarXml(nota, xml, alertas));
    vx::test::writeArtifact(u"nfse"_s, u"golden-"_s + GetParam() + u".xml"_s, xml.toUtf8());
    // The golden file ends with a line feed that the document itself does not have, so it is added
    // here.
    vx::test::compareWithGolden(pasta + u"esperado-dps.xml"_s, xml.toUtf8() + '\n');
    vx::test::compareWithGolden(pasta + u"esperado-alertas.txt"_s, alertas.toUtf8());
    EXPECT_EQ(vx::test::ValidarComXmllint(xml.toUtf8(), schema(TVersaoNFSe::ve101, u"DPS"_s)).toStdString(), "");
    // And what the DPS reads back as: the note less what the layout leaves
    // out ("esperado-lida.ini").
    TNFSe lida;
    TtpXML tipo = TtpXML::txmlNFSe;
    QString tratado;
    ASSERT_TRUE(e.provedor().LerXML(xml, lida, tipo, tratado));
    vx::test::compareWithGolden(pasta + u"esperado-lida.ini"_s, e.provedor().GerarIni(lida).toUtf8());
}

// Folders whose name fits the pattern and that hold a nota.ini become cases of this suite, so a
// new case needs no code. Folders of issued notes have their own pattern and suite further down.
VX_GOLDEN_CASES(DpsNacionalGolden, QStringLiteral(VX_NFSE_LAYOUTS_DATA), QStringLiteral("nacional-*"),
                QStringLiteral("nota.ini"));

// Asks for the parameters of a city by type. The path shows which arguments a type uses, and the
// lines show the reply turned into text in the order of its groups.
TEST(PadraoNacional, MunicipalParameters)
{
    struct Caso
    {
        const char *nome;
        TParamMunic tipo;
        QString servico;
        QDateTime competencia;
        QString caminho; // empty: refused before sending
        QStringList linhas;
        const char *codigo;
    } casos[] = {
        {"alíquota", TParamMunic::pmAliquota, u"010101000"_s, QDateTime(QDate(2025, 3, 5), QTime(0, 0)),
         u"/SefinNacional/parametrizacao/9990002/01.01.01.000/03-05-2025/aliquota"_s,
         {u"Mensagem: Parâmetros encontrados."_s, u"Incidência: Local do prestador"_s, u"Alíquota: 2.5"_s,
          u"Data Inicial: 01/01/2025 00:00:00"_s, u"Data Final: 31/12/2026 00:00:00"_s},
         ""},
        // The agreement takes neither the service nor the date.
        {"convênio", TParamMunic::pmConvenio, u"999"_s, {}, u"/SefinNacional/parametrizacao/9990002/convenio"_s,
         {u"Mensagem: Convênio vigente."_s, u"Aderente ao Ambiente Nacional: 1 - Sim"_s,
          u"Aderente ao Emissor Nacional: 0 - Não"_s, u"Aderente ao MAN: 1 - Sim"_s, u"orig Cad: 2"_s,
          u"Permite Aproveitamento de Créditos: true"_s},
         ""},
        // The withholdings take the date alone; every group's history follows it.
        {"retenções", TParamMunic::pmRetencoes, u"070201000"_s, QDateTime(QDate(2025, 3, 5), QTime(0, 0)),
         u"/SefinNacional/parametrizacao/9990002/03-05-2025/retencoes"_s,
         {u"Mensagem: Retenções vigentes."_s, u"Habilitado: true"_s, u"Data Inicial: 01/01/2025 00:00:00"_s,
          u"Data Final: 31/12/2025 00:00:00"_s, u"Descrição: Construção civil"_s, u"Data Inicial: 01/02/2025 00:00:00"_s,
          u"Data Final: 31/12/2026 00:00:00"_s, u"Código: 07.02.01.000"_s, u"Data Inicial: 01/03/2025 00:00:00"_s,
          u"Data Final: 30/06/2025 00:00:00"_s, u"Tipo Inscrição: 1"_s, u"Inscrição: 11222333000181"_s,
          u"Data Inicial: 01/04/2025 00:00:00"_s, u"Data Final: 30/04/2026 00:00:00"_s},
         ""},
        {"serviço que não cabe no caminho", TParamMunic::pmAliquota, u"01/../x"_s,
         QDateTime(QDate(2025, 3, 5), QTime(0, 0)), {}, {}, "X128"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EmissaoNacional e;
        e.nfse.ConsultarParametros(c.tipo, c.servico, c.competencia);
        const TNFSeConsultarParamResponse &r = e.nfse.WebService().ConsultarParam;
        // An empty path marks the case that is refused before sending. It checks the code and the
        // absence of requests and goes on, as there is no reply to look at.
        if (c.caminho.isEmpty()) {
            EXPECT_EQ(r.Erros.value(0).Codigo.toStdString(), c.codigo);
            EXPECT_EQ(e.api.Pedidos(), 0);
            continue;
        }
        EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_EQ(e.api.Caminhos(), QStringList{c.caminho});
        EXPECT_EQ(r.Parametros.join(u'\n').toStdString(), c.linhas.join(u'\n').toStdString());
        // The date comes from the reply's own time of processing and not from the date asked for,
        // which is in 2025.
        EXPECT_EQ(r.Data.date(), QDate(2026, 12, 30));
        EXPECT_TRUE(e.api.Falhas().isEmpty()) << e.api.Falhas().join(u'\n').toStdString();
    }
}

namespace {

// ABase's API on 127.0.0.1: it checks the token, the path, the content type
// and the DPS (the national 1.01 schema and its signature), and answers XML.
struct ApiABase
{
    vx::test::StandInServer servidor;
    // What goes wrong is collected as text and not asserted in the handler; the test prints the
    // list after the call, when the whole exchange is over.
    QStringList falhas, caminhos;
    QByteArray dps;

    ApiABase()
    {
        // The handler keeps the address of this object, so the object has to stay where it was
        // made. The fixture holds it as a member and never copies it.
        servidor.setHandler([this](const vx::test::StandInRequest &r) {
            const QString caminho = QString::fromLatin1(r.path);
            caminhos << caminho;
            auto xml = [](const QByteArray &corpo) {
                return vx::test::StandInResponse::bytes(QByteArrayLiteral("application/xml"), corpo);
            };
            // The token is checked before the path, so a request without it is recorded as such
            // whatever it asked for. The value must be the default key of the fixture below.
            if (r.header("Authorization") != "Bearer chave-abase-123") {
                falhas << u"token: "_s + QString::fromLatin1(r.header("Authorization"));
                return xml("<Erro>sem token</Erro>");
            }
            if (r.method == "POST" && caminho == u"/abase/recepcionardps"_s) {
                // The document is kept for two later uses: the test compares it with the signed
                // note, and the query further down returns a note built around it.
                dps = r.body;
                if (r.header("Content-Type") != "application/xml" || r.body.contains('\n'))
                    falhas << u"corpo do DPS"_s;
                if (QString e = vx::test::ValidarComXmllint(r.body, schema(TVersaoNFSe::ve101, u"DPS"_s)); !e.isEmpty())
                    falhas << e;
                if (QString e = vx::test::VerificarComXmlsec1(r.body, {kNs + u":infDPS"_s}); !e.isEmpty())
                    falhas << e;
                // The answer has a protocol and, in its error list, a message with the code L000.
                // The test expects it to count as an alert, so the send is still a success.
                return xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RecepcionarDpsResposta>"
                           "<DataHoraRecebimento>2026-12-30T10:00:00</DataHoraRecebimento><Protocolo>778899</Protocolo>"
                           "<Erros><Erro><Codigo>L000</Codigo><Descricao>Recebido com alerta.</Descricao></Erro></Erros>"
                           "</RecepcionarDpsResposta>");
            }
            // The text holds a bare "<", so this answer is not well-formed XML. The provider has
            // to find the message between the Erro tags without parsing the whole reply.
            if (r.method == "GET" && caminho == u"/abase/consultarlotedps/778899"_s)
                return xml("<Erro>Lote em processamento: a < b</Erro>");
            if (r.method == "GET" && caminho.startsWith(u"/abase/consultarnfsedps/DPS"_s)) {
                // An XML declaration may stand only at the very start of a document, so it is cut
                // off before the DPS goes inside another element. The cut starts two characters
                // after the position of "?>".
                QByteArray semDeclaracao = dps.mid(dps.indexOf("?>") + 2);
                return xml("<ConsultarNfseDpsResposta><DataHoraRecebimento>2026-12-30T10:05:00</DataHoraRecebimento>"
                           "<StatusProcessamento>PROCESSADO</StatusProcessamento><ChaveAcesso>" +
                           kChaveAlheia.toLatin1() + "</ChaveAcesso><NFSe xmlns=\"" + kNs.toLatin1() +
                           "\"><infNFSe Id=\"NFS" + kChaveAlheia.toLatin1() + "\"><nNFSe>42</nNFSe>" + semDeclaracao +
                           "</infNFSe></NFSe></ConsultarNfseDpsResposta>");
            }
            // A path that no branch above knows is recorded before the 404 is returned, so a wrong
            // URL fails the test even if the component copes with the status.
            falhas << u"pedido: "_s + QString::fromLatin1(r.method) + u' ' + caminho;
            return vx::test::StandInResponse::text(404, "nao encontrado");
        });
    }
};

struct EmissaoABase
{
    vx::test::ScopedHome home;
    ApiABase api;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    QTemporaryDir salvos;

    // The default key equals the token the server expects. Passing an empty text gives the fixture
    // for the test in which no key is configured.
    explicit EmissaoABase(const QString &chave = u"chave-abase-123"_s)
    {
        static const RegistroDeProvedores registro =
            RegistroDeProvedores::DoTexto(u"ABase;*;1;TVIVoNFSeProviderABaseAPIPropria;nacional;\n"_s);
        TVIVoNFSeProviderABaseAPIPropria::Registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, api.servidor.url(u"/abase"_s));
        cfg.setRegistro(registro);
        // The same URL serves both environments, so the result does not depend on which one the
        // test settings choose. "APIPropria:1" in the parameters is what selects the system's own
        // interface.
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990003]\nNome=Cidade ABase de Teste\nUF=SP\nProvedor=ABase\nVersao=1.01\nParams=APIPropria:1\n"
            u"ProRecepcionar=%1\nHomRecepcionar=%1\n"_s.arg(api.servidor.url(u"/abase"_s))));
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
        // The key belongs to the issuer's settings and is put there before the city is chosen,
        // like the other settings the provider is made with.
        cfg.Geral().Emitente.setWSChaveAcesso(chave);
        cfg.Geral().setCodigoMunicipio(9990003);
        cfg.Arquivos().setPathSalvar(salvos.path());
        cfg.Arquivos().PathNFSe = salvos.path() + u"/notas"_s;
    }
};

} // namespace

// Issues a note, asks for its batch and then for the note itself, and ends with an operation the
// system does not have. The three requests are compared in order, and the last step must not add a
// fourth.
TEST(ABaseAPIPropria, IssuesAndQueriesThroughItsOwnApi)
{
    EmissaoABase e;
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderABaseAPIPropria *>(e.nfse.Provider()), nullptr);
    TNFSe nota = notaNacional(e.nfse.Configuracoes().Geral().Emitente.CNPJ);
    // The base note names the national test city, so the place of the service is changed to the
    // city of this fixture.
    nota.Servico.CodigoMunicipio = u"9990003"_s;
    e.nfse.NotasFiscais().New().NFSe() = nota;
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
    EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Codigo.toStdString() << r.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(e.api.falhas.isEmpty()) << e.api.falhas.join(u'\n').toStdString();
    EXPECT_EQ(r.Protocolo, u"778899"_s);
    // "L000" is an alert.
    ASSERT_EQ(r.Alertas.size(), 1);
    EXPECT_EQ(r.Alertas[0].Codigo, u"L000"_s);
    // The DPS went as it was signed, on one line, not packed.
    EXPECT_EQ(e.api.dps, e.nfse.NotasFiscais().Items(0).XmlRps.remove(u'\r').remove(u'\n').toUtf8());

    // An "<Erro>" reply is one error with its text, whatever it holds.
    e.nfse.ConsultarLoteRps(u"778899"_s);
    const TNFSeConsultaLoteRpsResponse &lote = e.nfse.WebService().ConsultaLoteRps;
    ASSERT_EQ(lote.Erros.size(), 1);
    // An Erro element has a text but no code, so the code stays empty; what the server wrote is
    // kept in full in the description.
    EXPECT_EQ(lote.Erros[0].Codigo, QString());
    EXPECT_EQ(lote.Erros[0].Descricao, u"Lote em processamento: a < b"_s);

    // The id is taken from the note when the send has left it there, and otherwise built from the
    // same parts that the provider uses, so the query works in both states.
    const QString id = e.nfse.NotasFiscais().Items(0).NFSe().InfID.ID.isEmpty()
                           ? u"DPS9990003"_s + u'2' + e.nfse.Configuracoes().Geral().Emitente.CNPJ.rightJustified(14, u'0') +
                                 u"00001"_s + u"15"_s.rightJustified(15, u'0')
                           : e.nfse.NotasFiscais().Items(0).NFSe().InfID.ID;
    // For this system the query takes the DPS id, not a 50-digit key; the key of the note comes
    // back in the reply and ends up in idNota.
    e.nfse.ConsultarNFSePorChave(id);
    const TNFSeConsultaNFSeResponse &q = e.nfse.WebService().ConsultaNFSe;
    EXPECT_TRUE(q.Erros.isEmpty()) << q.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(q.Situacao, u"PROCESSADO"_s);
    EXPECT_EQ(q.idNota, kChaveAlheia);
    EXPECT_EQ(q.NumeroNota, u"42"_s);
    ASSERT_EQ(e.nfse.NotasFiscais().Count(), 1);
    EXPECT_TRUE(e.nfse.NotasFiscais().Items(0).XmlNfse().contains(u"<nNFSe>42</nNFSe>"_s));
    EXPECT_EQ(e.api.caminhos, (QStringList{u"/abase/recepcionardps"_s, u"/abase/consultarlotedps/778899"_s,
                                          u"/abase/consultarnfsedps/"_s + id}));

    // The operations the system does not offer are told so, and nothing is sent.
    e.nfse.ObterDANFSE(kChaveAlheia);
    EXPECT_EQ(e.nfse.WebService().ObterDANFSE.Erros.value(0).Codigo, u"X001"_s);
    // The count is still that of the send and the two queries, which proves that the refusal of
    // the PDF request was made locally.
    EXPECT_EQ(e.api.servidor.requestCount(), 3);
}

TEST(ABaseAPIPropria, NothingGoesOutWithoutTheAccessKey)
{
    // The braces matter: with round brackets the line could be read as the declaration of a
    // function. The empty text stands for an issuer without an access key.
    EmissaoABase e{QString()};
    e.nfse.NotasFiscais().New().NFSe() = notaNacional(e.nfse.Configuracoes().Geral().Emitente.CNPJ);
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    EXPECT_EQ(e.nfse.WebService().Emite.Erros.value(0).Codigo, u"X124"_s);
    e.nfse.ConsultarLoteRps(u"778899"_s);
    EXPECT_EQ(e.nfse.WebService().ConsultaLoteRps.Erros.value(0).Codigo, u"X124"_s);
    e.nfse.ConsultarLoteRps(u"../x"_s);
    // With a bad protocol the error is X101 although the key is missing too, so the protocol is
    // checked before the key.
    EXPECT_EQ(e.nfse.WebService().ConsultaLoteRps.Erros.value(0).Codigo, u"X101"_s);
    EXPECT_EQ(e.api.servidor.requestCount(), 0);
}

// ---- The complete NFS-e document ----------------------------------------------------

namespace {

// What the national system adds to a DPS when it issues the note.
void emitida(TNFSe &n)
{
    // Fills a note as if it had been issued, over the fields given by notaNacional and a variant.
    // It has to run after them, because it copies the provider's tax number and replaces the other
    // information.
    n.infNFSe.nNFSe = u"321"_s;
    // The number, the month of processing and the DF-e number go into the access key: 321, "2503"
    // for March 2025, and 4567.
    n.infNFSe.dhProc = QDateTime(QDate(2025, 3, 5), QTime(14, 5, 9));
    n.infNFSe.nDFSe = u"4567"_s;
    n.infNFSe.ambGer = TambGer::agSistemaNacional;
    n.infNFSe.xNBS = u"Servicos de programacao"_s;
    n.Servico.xItemListaServico = u"Analise e desenvolvimento de sistemas"_s;
    // The text has a line break, an ampersand and angle brackets, so the document and the INI form
    // are tested with signs that each of them has to write in a special way.
    n.OutrasInformacoes = u"Documento emitido por ME ou EPP\r\nNao gera credito & nem <retencao>"_s;
    TDadosPrestador &em = n.Emitente;
    em.IdentificacaoPrestador.CpfCnpj = n.Prestador.IdentificacaoPrestador.CpfCnpj;
    em.IdentificacaoPrestador.InscricaoMunicipal = u"12345"_s;
    em.RazaoSocial = u"Loja & Servicos Ltda"_s;
    em.NomeFantasia = u"Loja"_s;
    em.Endereco.Endereco = u"Rua do Comercio"_s;
    em.Endereco.Numero = u"45"_s;
    em.Endereco.Bairro = u"Centro"_s;
    em.Endereco.CodigoMunicipio = u"9990002"_s;
    em.Endereco.UF = u"SP"_s;
    em.Endereco.CEP = u"14800000"_s;
    em.Contato.Email = u"fiscal@loja.example"_s;
    // The figures agree with the base note: 2.00 % of 1500.00 is 30.00. They are set as they
    // stand, so a test that changes the service value afterwards still has these in the document,
    // while the note's own totals are worked out on reading.
    TValoresNfse &v = n.infNFSe.valores;
    v.BaseCalculo = d("1500.00");
    v.Aliquota = d("2.00");
    v.ValorIss = d("30.00");
    v.ValorLiquidoNfse = d("1500.00");
}

// The writer of the provider over `nota`, as the component makes it.
std::unique_ptr<TNFSeWClass> escritorDaNFSe(EmissaoNacional &e, TNFSe &nota)
{
    return e.provedor().CriarEscritor(nota);
}

struct DocumentoEscrito
{
    QString xml;
    QStringList alertas;
    // The error code of an access key that could not be made; it is empty when the key is good. It
    // is copied out because the writer is gone once the result is returned.
    QString codigoChave;
};

DocumentoEscrito escreverNFSe(EmissaoNacional &e, const TNFSe &nota)
{
    // The writer wants a note it may change, so it gets a copy and the caller's note stays as it
    // was for the comparisons.
    TNFSe copia = nota;
    auto w = escritorDaNFSe(e, copia);
    // The document of an issued note is made by a method of the national writer that the common
    // writer type does not show, hence the cast and the error when the city led to another writer.
    auto *nac = dynamic_cast<TNFSeW_PadraoNacional *>(w.get());
    if (!nac)
        throw std::runtime_error("o escritor do provedor não é o nacional");
    EXPECT_TRUE(nac->GerarXmlDaNFSe());
    return {nac->Document().Xml(), nac->ListaDeAlertas(), nac->CodigoIdNFSeInvalido};
}

// The issued document signed as the national system signs it, left as an
// artifact ("<artefato>.xml"), valid under its layout's schema and with both
// signatures verified by xmlsec1; its writer gave no alert.
QString assinadaEConferida(EmissaoNacional &e, const DocumentoEscrito &doc, TVersaoNFSe versao, const QString &artefato)
{
    // An alert here would mean that the test note itself is incomplete, so it is reported before
    // the signing and the schema check, whose messages would be harder to trace back.
    EXPECT_TRUE(doc.alertas.isEmpty()) << doc.alertas.join(u'\n').toStdString();
    const QString assinado = e.ssl.Assinar(doc.xml, u"NFSe"_s, u"infNFSe"_s);
    vx::test::writeArtifact(u"nfse"_s, QString(artefato).replace(u' ', u'-') + u".xml"_s, assinado.toUtf8());
    EXPECT_EQ(vx::test::ValidarComXmllint(assinado.toUtf8(), schema(versao, u"NFSe"_s)).toStdString(), "")
        << assinado.toStdString();
    EXPECT_EQ(vx::test::VerificarComXmlsec1(assinado.toUtf8(), {u"infNFSe"_s, u"infDPS"_s}).toStdString(), "");
    return assinado;
}

// What differs when a note read from `xml` is written again: the part
// before its DPS must be the same, and a second reading of what it writes
// must write the same document (the issuer's data have moved over the
// provider of the DPS by then). Empty when both hold.
std::string releitura(EmissaoNacional &e, const TNFSe &lida, const QString &xml)
{
    // If there were no DPS, indexOf would give -1 and left(-1) returns the whole text, so the
    // comparison would then cover the complete document.
    auto antesDaDPS = [](const QString &x) { return x.left(x.indexOf(u"<DPS"_s)); };
    const QString segunda = escreverNFSe(e, lida).xml;
    // Only the part before the DPS is compared with the first document: the DPS itself may differ,
    // because the reader has put the issuer's data in the provider's place.
    if (antesDaDPS(segunda) != antesDaDPS(xml))
        return "infNFSe: " + segunda.toStdString();
    TNFSe outra;
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    if (!e.provedor().LerXML(segunda, outra, tipo, tratado))
        return "não leu a segunda";
    // From the second document on nothing may change any more. The third is written from a reading
    // of the second, and a difference means that reading and writing do not yet agree.
    if (const QString terceira = escreverNFSe(e, outra).xml; terceira != segunda)
        return "DPS: " + terceira.toStdString() + "\n" + segunda.toStdString();
    return {};
}

// The modulo-11 digit of the first 49 characters, by Python.
QString digitoPeloPython(const QString &chave49)
{
    // The weights run from the right as 2 to 9 and start again, and a remainder below 2 gives the
    // digit 0. For "12" the sum is 2x2 + 1x3 = 7, the remainder 7 and the digit 11 - 7 = 4.
    QString erro;
    const QByteArray r = vx::test::ExecutarComEntrada(
        u"python3"_s,
        {u"-c"_s, u"import sys\n"
                  u"s=sys.stdin.read().strip()\n"
                  u"t=sum(int(c)*(2+i%8) for i,c in enumerate(reversed(s)))\n"
                  u"r=t%11\n"
                  u"print(0 if r<2 else 11-r,end='')"_s},
        chave49.toUtf8(), &erro);
    EXPECT_EQ(erro.toStdString(), "");
    return QString::fromUtf8(r);
}

// A writer whose city wants the environment inside "infNFSe" too.
class EscritorComAmbiente : public TNFSeW_PadraoNacional
{
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;

protected:
    void Configuracao() override
    {
        // The base settings must come first, since they would otherwise overwrite the switch set
        // on the next line.
        TNFSeW_PadraoNacional::Configuracao();
        NrOcorrtpAmb = 1;
    }
};

} // namespace

// Does for the issued document what the DPS test does for the request, in both layouts: written,
// signed, checked by outside tools and read back. It also rebuilds the access key from its parts
// and writes the note again from what was read.
TEST(PadraoNacional, TheNFSeDocumentIsSchemaValidSignedAndReadsBackEqual)
{
    for (TVersaoNFSe versao : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        EmissaoNacional e(versao);
        for (const Variante &v : variantes()) {
            const std::string nome = std::string(v.nome) + (versao == TVersaoNFSe::ve100 ? " 1.00" : " 1.01");
            SCOPED_TRACE(nome);
            TNFSe nota = notaNacional(e.cnpj());
            v.montar(nota);
            // The order counts: the issued data go on after the variant, so the other information
            // and the issuer are the same in every case, while the groups of the variant stay.
            emitida(nota);
            const DocumentoEscrito doc = escreverNFSe(e, nota);
            const QString assinado = assinadaEConferida(e, doc, versao, u"nfse-"_s + QString::fromStdString(nome));

            TNFSe lida;
            TtpXML tipo = TtpXML::txmlRPS;
            QString tratado;
            ASSERT_TRUE(e.provedor().LerXML(assinado, lida, tipo, tratado));
            EXPECT_EQ(tipo, TtpXML::txmlNFSe);
            // The key: city, ambGer 2, the provider's tax id, number, 2503, DF-e number, digit.
            const QString chave = lida.infNFSe.ID.mid(3);
            EXPECT_EQ(lida.infNFSe.ID.left(3), u"NFS"_s);
            EXPECT_EQ(nacional::MotivoDaChaveInvalida(chave).toStdString(), "");
            // The parts add up to 49 digits: city 7, environment 1, kind of tax number 1, tax
            // number 14, note number 13, year and month 4, DF-e number 9. The fiftieth is the
            // check digit, compared below with one worked out in Python.
            EXPECT_EQ(chave.left(49), u"9990002"_s + u"2"_s + (e.cnpj().size() == 11 ? u"1"_s : u"2"_s) +
                                          e.cnpj().rightJustified(14, u'0') + u"0000000000321"_s + u"2503"_s +
                                          u"000004567"_s);
            EXPECT_EQ(chave.mid(49), digitoPeloPython(chave.left(49)));
            // One key fills three places in the note read: the id after its "NFS", the access key
            // and the verification code.
            EXPECT_EQ(lida.ChaveAcesso, chave);
            EXPECT_EQ(lida.CodigoVerificacao, chave);
            EXPECT_EQ(lida.Numero, u"321"_s);
            // The note never set a status, so the 100 read here was put in by the writer.
            EXPECT_EQ(lida.infNFSe.cStat, 100);
            EXPECT_EQ(lida.infNFSe.dhProc, nota.infNFSe.dhProc);
            // The name is not in the note either; it comes from the city table, found by the
            // city's code.
            EXPECT_EQ(lida.infNFSe.xLocEmi, u"Cidade Nacional de Teste"_s);
            EXPECT_EQ(lida.infNFSe.xTribNac, nota.Servico.xItemListaServico);
            EXPECT_EQ(lida.Servico.MunicipioIncidencia, 9990002);
            EXPECT_TRUE(lida.infNFSe.valores == nota.infNFSe.valores);
            EXPECT_EQ(lida.infNFSe.Emit.Identificacao.CpfCnpj, nota.Emitente.IdentificacaoPrestador.CpfCnpj);
            EXPECT_EQ(lida.infNFSe.Emit.RazaoSocial, nota.Emitente.RazaoSocial);
            EXPECT_TRUE(lida.infNFSe.Emit.Endereco.Endereco == nota.Emitente.Endereco.Endereco);
            // The issuer the system names is the provider of the note read.
            EXPECT_EQ(lida.Prestador.RazaoSocial, nota.Emitente.RazaoSocial);
            EXPECT_EQ(lida.Prestador.Endereco.CEP, nota.Emitente.Endereco.CEP);
            EXPECT_EQ(lida.IdentificacaoRps.Numero, nota.IdentificacaoRps.Numero);
            // A replacing note's information gains the replaced key once.
            TNFSe comAChave = nota;
            if (!nota.subst.chSubstda.isEmpty())
                comAChave.OutrasInformacoes += u"\r\nChave da NFSe Substituida: "_s + nota.subst.chSubstda;
            // Reading a replacing note adds a line with the replaced key to its information, so
            // the expected text is the note's own with that line added once.
            EXPECT_EQ(lida.OutrasInformacoes, comAChave.OutrasInformacoes);
            // And the note read writes the same document again: the NFS-e
            // as it was, its DPS with the issuer's data as the provider's.
            EXPECT_EQ(releitura(e, lida, escreverNFSe(e, comAChave).xml), "");
            TNFSe relida;
            // The second round is read again because the text now holds the added line already.
            // The information must stay the same, which shows that the line is not added a second
            // time.
            ASSERT_TRUE(e.provedor().LerXML(e.ssl.Assinar(escreverNFSe(e, lida).xml, u"NFSe"_s, u"infNFSe"_s), relida, tipo,
                                            tratado));
            EXPECT_EQ(relida.OutrasInformacoes, lida.OutrasInformacoes);
        }
    }
}

// Leaves out or overfills one value at a time. The writer has to report it and still produce the
// document, so the user sees what is wrong and nothing is silently changed.
TEST(PadraoNacional, TheNFSeDocumentTellsWhatItCannotHold)
{
    EmissaoNacional e;
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> montar;
        const char *alerta; // part of the one alert expected; empty for none
        const char *codigo;
    };
    // Fourteen digits are one more than the key has room for. The issuer without a name is emptied
    // in both places that can hold it, and this case leaves the key good, so its code is empty.
    const std::vector<Caso> casos{
        {"emitida", [](TNFSe &) {}, "", ""},
        {"número da NFS-e de 14 dígitos", [](TNFSe &n) { n.infNFSe.nNFSe = u"12345678901234"_s; }, "Número da NFS-e", "X128"},
        {"emitente sem nome", [](TNFSe &n) { n.Emitente.RazaoSocial.clear(); n.infNFSe.Emit = {}; }, "xNome", ""},
        // No month of processing, no key: told, and the document still made.
        {"sem data de processamento", [](TNFSe &n) { n.infNFSe.dhProc = {}; }, "Data de processamento", "X128"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe nota = notaNacional(e.cnpj());
        emitida(nota);
        c.montar(nota);
        const DocumentoEscrito doc = escreverNFSe(e, nota);
        if (std::string(c.alerta).empty()) {
            EXPECT_TRUE(doc.alertas.isEmpty()) << doc.alertas.join(u'\n').toStdString();
        } else {
            // The alerts are joined and searched for a part of the text, so the test does not fix
            // their exact wording or number.
            ASSERT_FALSE(doc.alertas.isEmpty());
            EXPECT_TRUE(doc.alertas.join(u'\n').contains(QString::fromUtf8(c.alerta))) << doc.alertas.join(u'\n').toStdString();
        }
        EXPECT_EQ(doc.codigoChave.toStdString(), c.codigo);
        // Nothing is cut or dropped: the document still names the note.
        EXPECT_TRUE(doc.xml.contains(u"<nNFSe>"_s + nota.infNFSe.nNFSe + u"</nNFSe>"_s)) << doc.xml.toStdString();
        // No "tpAmb" inside "infNFSe", which the schema does not know there.
        EXPECT_EQ(doc.xml.count(u"<tpAmb>"_s), 1) << doc.xml.toStdString();
    }

    // A city whose switch asks for it gets the environment before "dhProc".
    TNFSe nota = notaNacional(e.cnpj());
    emitida(nota);
    // This writer is made by hand and not by the provider, so it starts without the settings of
    // the component; the block below copies them from a writer that the provider made.
    EscritorComAmbiente w(e.provedor(), nota);
    // The component's settings, as the provider gives them to its own writer.
    {
        // The copy is declared before the writer made over it, so at the end of the block the
        // writer goes first and never refers to a note that is gone.
        TNFSe copia = nota;
        auto proprio = e.provedor().CriarEscritor(copia);
        w.VersaoNFSe = proprio->VersaoNFSe;
        w.Ambiente = proprio->Ambiente;
        w.CodMunEmit = proprio->CodMunEmit;
        w.CNPJEmitente = proprio->CNPJEmitente;
        w.IniParams = proprio->IniParams;
    }
    ASSERT_TRUE(w.GerarXmlDaNFSe());
    const QString xml = w.Document().Xml();
    EXPECT_TRUE(xml.contains(u"<cStat>100</cStat><tpAmb>2</tpAmb><dhProc>"_s)) << xml.toStdString();
}

namespace {

// A case folder of the issued national NFS-e: "nota.ini", the note in the
// NFS-e INI form; "esperado-nfse.xml", the document it writes (unsigned);
// "esperado-alertas.txt", the writer's alerts; "esperado-lida.ini", the
// note that document reads back as.
class NFSeNacionalGolden : public ::testing::TestWithParam<QString>
{
};

} // namespace

// Takes an issued note from its INI file to the document, compares that with the golden file and
// then signs it for the outside checks and the reading.
TEST_P(NFSeNacionalGolden, Caso)
{
    const QString pasta = QStringLiteral(VX_NFSE_LAYOUTS_DATA) + u'/' + GetParam() + u'/';
    EmissaoNacional e;
    TNFSe nota;
    ASSERT_TRUE(e.provedor().LerIni(QString::fromUtf8(vx::test::readGoldenFile(pasta + u"nota.ini"_s)), nota));
    vx::test::compareWithGolden(pasta + u"nota.ini"_s, e.provedor().GerarIni(nota).toUtf8());
    const DocumentoEscrito doc = escreverNFSe(e, nota);
    // The document is compared before it is signed, so the golden file does not depend on the
    // certificate used by the tests.
    vx::test::compareWithGolden(pasta + u"esperado-nfse.xml"_s, doc.xml.toUtf8() + '\n');
    vx::test::compareWithGolden(pasta + u"esperado-alertas.txt"_s, doc.alertas.join(u"\r\n"_s).toUtf8());
    const QString assinado = e.ssl.Assinar(doc.xml, u"NFSe"_s, u"infNFSe"_s);
    vx::test::writeArtifact(u"nfse"_s, u"golden-"_s + GetParam() + u".xml"_s, assinado.toUtf8());
    EXPECT_EQ(vx::test::ValidarComXmllint(assinado.toUtf8(), schema(TVersaoNFSe::ve101, u"NFSe"_s)).toStdString(), "");
    TNFSe lida;
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    ASSERT_TRUE(e.provedor().LerXML(assinado, lida, tipo, tratado));
    EXPECT_EQ(tipo, TtpXML::txmlNFSe);
    vx::test::compareWithGolden(pasta + u"esperado-lida.ini"_s, e.provedor().GerarIni(lida).toUtf8());
    // On top of the golden files this checks that what was read writes the same document, so a new
    // folder brings the round trip along without any more files.
    EXPECT_EQ(releitura(e, lida, doc.xml), "");
}

VX_GOLDEN_CASES(NFSeNacionalGolden, QStringLiteral(VX_NFSE_LAYOUTS_DATA), QStringLiteral("nfse-nacional-*"),
                QStringLiteral("nota.ini"));

// Gives the issuer and the DPS's provider different data and checks, field by field, whose value
// the note read ends up with: the issuer's where it has one, and the DPS's where the issuer has
// none.
TEST(PadraoNacional, TheIssuerOfAnNFSeWinsOverTheProviderOfItsDps)
{
    EmissaoNacional e;
    TNFSe nota = notaNacional(e.cnpj());
    emitida(nota);
    // The DPS names another provider, with a phone the issuer lacks.
    nota.Emitente.IdentificacaoPrestador.CpfCnpj = u"52998224725"_s;
    nota.Emitente.Contato.Telefone.clear();
    nota.Prestador.Contato.Telefone = u"1633335555"_s;
    nota.Prestador.IdentificacaoPrestador.CAEPF = u"12345678901234"_s;
    const DocumentoEscrito doc = escreverNFSe(e, nota);
    // The issuer's number has 11 digits, so it has to be written in a CPF element; the kind of
    // element follows from the value and not from the provider of the DPS.
    EXPECT_TRUE(doc.xml.contains(u"<emit><CPF>52998224725</CPF>"_s)) << doc.xml.toStdString();
    TNFSe lida;
    TtpXML tipo = TtpXML::txmlRPS;
    QString tratado;
    ASSERT_TRUE(e.provedor().LerXML(e.ssl.Assinar(doc.xml, u"NFSe"_s, u"infNFSe"_s), lida, tipo, tratado));
    // The table is filled after the reading, since its values are taken from the note read when
    // the array is made.
    const struct
    {
        const char *campo;
        QString lido, esperado;
    } casos[] = {
        {"CPF/CNPJ", lida.Prestador.IdentificacaoPrestador.CpfCnpj, u"52998224725"_s},
        {"razão social", lida.Prestador.RazaoSocial, nota.Emitente.RazaoSocial},
        {"logradouro", lida.Prestador.Endereco.Endereco, nota.Emitente.Endereco.Endereco},
        {"telefone, só na DPS", lida.Prestador.Contato.Telefone, u"1633335555"_s},
        {"CAEPF, só na DPS", lida.Prestador.IdentificacaoPrestador.CAEPF, u"12345678901234"_s},
        {"CPF do emitente", lida.infNFSe.Emit.Identificacao.CpfCnpj, u"52998224725"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lido.toStdString(), c.esperado.toStdString()) << c.campo;
}

// ---- Totals and the system's IBS/CBS of an issued note --------------------------------

namespace {

// The four totals of a note's values, as text for a readable difference.
std::string totais(const TValores &v)
{
    // The four values are set in a single arg() call, which replaces the markers in one pass, and
    // always with two decimals, so 920 is printed as "920.00".
    return QStringLiteral("base %1, retenções %2, líquido %3, total %4")
        .arg(v.BaseCalculo.toString(2), v.RetencoesFederais.toString(2), v.ValorLiquidoNfse.toString(2),
             v.ValorTotalNotaFiscal.toString(2))
        .toStdString();
}

} // namespace

// Works out the totals of an issued note from its XML and from its INI text and expects the same
// result, then shows that the bare DPS of the same note gets none.
TEST(PadraoNacional, AnIssuedNoteReadGetsItsTotalsByEitherForm)
{
    EmissaoNacional e;
    struct Caso
    {
        const char *nome;
        std::function<void(TNFSe &)> montar;
        const char *esperado;
        const char *issRetido;
    };
    // Sets withheld amounts of 11.00, 22.50 and 15.00, which make 48.50. When PIS (9.75) and
    // COFINS (45.00) are withheld as well, the sum is 103.25, and the net value falls from 1500.00
    // to 1396.75.
    auto federais = [](TNFSe &n, TtpRetPisCofins pisCofins) {
        TtribFed &f = n.Servico.Valores.tribFed;
        f.CST = TCST::cst01;
        f.vBCPisCofins = d("1500.00");
        f.pAliqPis = d("0.65");
        f.pAliqCofins = d("3.00");
        f.vPis = d("9.75");
        f.vCofins = d("45.00");
        f.tpRetPisCofins = pisCofins;
        f.vRetCP = d("11.00");
        f.vRetIRRF = d("22.50");
        f.vRetCSLL = d("15.00");
    };
    // A deduction lowers the tax base and not the net value. With 1000.00, a deduction of 100.00
    // and discounts of 50.00 (unconditional) and 30.00 (conditional) the base is 850.00 and the
    // net value 920.00. Withheld amounts lower the net value but not the total.
    const std::vector<Caso> casos{
        {"nada retido", [](TNFSe &) {}, "base 1500.00, retenções 0.00, líquido 1500.00, total 1500.00", "0.00"},
        {"dedução e descontos",
         [](TNFSe &n) {
             TValores &v = n.Servico.Valores;
             v.ValorServicos = d("1000.00");
             v.ValorDeducoes = d("100.00");
             v.DescontoIncondicionado = d("50.00");
             v.DescontoCondicionado = d("30.00");
         },
         "base 850.00, retenções 0.00, líquido 920.00, total 920.00", "0.00"},
        {"ISS retido pelo tomador",
         [](TNFSe &n) { n.Servico.Valores.tribMun.tpRetISSQN = TtpRetISSQN::trRetidoPeloTomador; },
         "base 1500.00, retenções 0.00, líquido 1470.00, total 1500.00", "30.00"},
        {"federais com PIS e COFINS retidos", [federais](TNFSe &n) { federais(n, TtpRetPisCofins::trpcRetido); },
         "base 1500.00, retenções 103.25, líquido 1396.75, total 1500.00", "0.00"},
        {"PIS e COFINS não retidos", [federais](TNFSe &n) { federais(n, TtpRetPisCofins::trpcNaoRetido); },
         "base 1500.00, retenções 48.50, líquido 1451.50, total 1500.00", "0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe nota = notaNacional(e.cnpj());
        emitida(nota);
        // The INI form tells an issued note from an RPS by this mark, and without it the second
        // half of the case would read no totals.
        nota.tpXML = TtpXML::txmlNFSe;
        c.montar(nota);
        const QString xml = escreverNFSe(e, nota).xml;
        TNFSe porXml;
        TtpXML tipo = TtpXML::txmlRPS;
        QString tratado;
        ASSERT_TRUE(e.provedor().LerXML(xml, porXml, tipo, tratado));
        EXPECT_EQ(totais(porXml.Servico.Valores), c.esperado);
        // When the taker withholds the ISS, the amount is the 30.00 of the issued values, and the
        // net value becomes 1470.00.
        EXPECT_EQ(porXml.Servico.Valores.ValorIssRetido.toString(2).toStdString(), c.issRetido);
        // The INI form of the same note gives the same totals.
        TNFSe porIni;
        ASSERT_TRUE(e.provedor().LerIni(e.provedor().GerarIni(nota), porIni));
        EXPECT_EQ(totais(porIni.Servico.Valores), c.esperado);
        EXPECT_EQ(porIni.Servico.Valores.ValorIssRetido.toString(2).toStdString(), c.issRetido);

        // The DPS alone is no issued note: no totals, nothing withheld.
        TNFSe soDps = notaNacional(e.cnpj());
        c.montar(soDps);
        QString dps, alertas;
        ASSERT_TRUE(e.provedor().GerarXml(soDps, dps, alertas));
        TNFSe lidaDps;
        ASSERT_TRUE(e.provedor().LerXML(dps, lidaDps, tipo, tratado));
        // The variable still held the type of the issued note from the reading above, so this also
        // shows that it is set anew on each reading.
        EXPECT_EQ(tipo, TtpXML::txmlRPS);
        EXPECT_EQ(totais(lidaDps.Servico.Valores), "base 0.00, retenções 0.00, líquido 0.00, total 0.00");
        EXPECT_EQ(lidaDps.Servico.Valores.ValorIssRetido, Decimal());
    }
}

namespace {

// What the national system computes of the IBS and the CBS, every group the
// schema has filled (`completo`) or only those it always asks for.
void ibscbsDoSistema(TNFSe &n, bool completo)
{
    // The amounts follow from the rates on the base of 1500.00: 0.10 % gives 1.50 for the state's
    // IBS and 0.90 % gives 13.50 for the CBS, so a swap of two fields would be noticed.
    TIBSCBSNfse &g = n.infNFSe.IBSCBS;
    g.cLocalidadeIncid = 9990002;
    g.xLocalidadeIncid = u"Cidade Nacional de Teste"_s;
    g.valores.vBC = d("1500.00");
    g.valores.uf.pIBSUF = d("0.10");
    g.valores.uf.pAliqEfetUF = d("0.10");
    g.valores.mun.pIBSMun = d("0.00");
    g.valores.mun.pAliqEfetMun = d("0.00");
    g.valores.fed.pCBS = d("0.90");
    g.valores.fed.pAliqEfetCBS = d("0.90");
    g.totCIBS.vTotNF = d("1500.00");
    g.totCIBS.gIBS.vIBSTot = d("1.50");
    g.totCIBS.gIBS.gIBSUFTot.vIBSUF = d("1.50");
    g.totCIBS.gCBS.vCBS = d("13.50");
    // What comes before this line is needed in each document. The test relies on the split, as it
    // expects the optional elements to be absent when the function ends here.
    if (!completo)
        return;
    g.pRedutor = d("10.00");
    g.valores.vCalcReeRepRes = d("12.34");
    g.valores.uf.pRedAliqUF = d("100.00");
    g.valores.mun.pRedAliqMun = d("60.00");
    g.valores.fed.pRedAliqCBS = d("30.00");
    // The braces fill rate and amount in the order in which the structure declares them: 1.25 % of
    // 1500.00 is 18.75. Changing the order of those members would silently change these lines.
    g.totCIBS.gIBS.gIBSCredPres = {d("1.25"), d("18.75")};
    g.totCIBS.gIBS.gIBSUFTot.vDifUF = d("0.50");
    g.totCIBS.gIBS.gIBSMunTot = {d("0.01"), d("0.02")};
    g.totCIBS.gCBS.gCBSCredPres = {d("2.50"), d("37.50")};
    g.totCIBS.gCBS.vDifCBS = d("1.35");
    g.totCIBS.gTribRegular = {d("0.10"), d("1.50"), d("0.00"), d("0.00"), d("0.90"), d("13.50")};
    g.totCIBS.gTribCompraGov = {d("0.05"), d("0.75"), d("0.01"), d("0.15"), d("0.45"), d("6.75")};
}

} // namespace

// Writes the group in both layouts, complete and reduced, and reads it back from the XML and from
// the INI text. Under 1.00 the group has no place, so it has to vanish without harm to the rest of
// the document.
TEST(PadraoNacional, TheNFSeCarriesTheIbsCbsTheSystemComputed)
{
    for (TVersaoNFSe versao : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        EmissaoNacional e(versao);
        for (bool completo : {true, false}) {
            const std::string nome = std::string(completo ? "completo" : "obrigatórios") +
                                     (versao == TVersaoNFSe::ve100 ? " 1.00" : " 1.01");
            SCOPED_TRACE(nome);
            TNFSe nota = notaNacional(e.cnpj());
            emitida(nota);
            nota.tpXML = TtpXML::txmlNFSe;
            ibscbsDoSistema(nota, completo);
            const DocumentoEscrito doc = escreverNFSe(e, nota);
            const QString assinado = assinadaEConferida(e, doc, versao, u"nfse-ibscbs-"_s + QString::fromStdString(nome));

            TNFSe lida;
            TtpXML tipo = TtpXML::txmlRPS;
            QString tratado;
            ASSERT_TRUE(e.provedor().LerXML(assinado, lida, tipo, tratado));
            if (versao == TVersaoNFSe::ve100) {
                // Layout 1.00 has no place for it.
                EXPECT_FALSE(doc.xml.contains(u"<IBSCBS>"_s)) << doc.xml.toStdString();
                // The group read must equal one that was never filled. The rest of the case is
                // skipped, as it looks for elements of layout 1.01.
                EXPECT_TRUE(lida.infNFSe.IBSCBS == TIBSCBSNfse{});
                continue;
            }
            // Between the other information and the DPS, as the schema orders it.
            EXPECT_TRUE(doc.xml.contains(u"</xOutInf><IBSCBS><cLocalidadeIncid>9990002</cLocalidadeIncid>"_s))
                << doc.xml.toStdString();
            EXPECT_TRUE(doc.xml.contains(u"</IBSCBS><DPS"_s)) << doc.xml.toStdString();
            for (const QString &opcional : {u"<gIBSCredPres>"_s, u"<gCBSCredPres>"_s, u"<gTribRegular>"_s,
                                            u"<gTribCompraGov>"_s, u"<pRedutor>"_s, u"<vDifCBS>"_s})
                EXPECT_EQ(doc.xml.contains(opcional), completo) << opcional.toStdString();
            EXPECT_TRUE(lida.infNFSe.IBSCBS == nota.infNFSe.IBSCBS);
            // Two single values are checked beside the whole group, so the test could not pass if
            // both sides were compared as empty.
            EXPECT_EQ(lida.infNFSe.IBSCBS.totCIBS.gCBS.vCBS, d("13.50"));
            EXPECT_EQ(lida.infNFSe.IBSCBS.totCIBS.gTribCompraGov.vCBS, completo ? d("6.75") : Decimal());

            // The INI form keeps it too, and reads it back equal.
            const QString ini = e.provedor().GerarIni(nota);
            EXPECT_TRUE(ini.contains(u"[IBSCBSNFSE]\r\ncLocalidadeIncid=9990002\r\n"_s)) << ini.toStdString();
            TNFSe porIni;
            ASSERT_TRUE(e.provedor().LerIni(ini, porIni));
            EXPECT_TRUE(porIni.infNFSe.IBSCBS == nota.infNFSe.IBSCBS);
            EXPECT_EQ(diferencas(e.provedor().GerarIni(porIni), ini).toStdString(), "");
            // The other information keeps its line break, on one line of the form.
            EXPECT_TRUE(ini.contains(u"xOutInf=Documento emitido por ME ou EPP\\nNao gera credito"_s)) << ini.toStdString();
            // The INI text keeps one value on one line, so the break is written as a backslash and
            // an n; reading has to turn it into the original break again.
            EXPECT_EQ(porIni.OutrasInformacoes, nota.OutrasInformacoes);
        }
    }
}

// ---- Citta's own API on the national layout -------------------------------------------

namespace {

// Citta's API on 127.0.0.1: a send is the JSON object "LoteXmlGZipB64"
// (Python's json, base64 and gzip unpack every document, which must be the
// signed national NFS-e, valid under the 1.01 schema); a query is a GET on
// "/citta/" and the key. Each send is answered by `resposta` made from the
// documents received.
struct ApiCitta
{
    vx::test::StandInServer servidor;
    QStringList falhas, caminhos, documentos;
    // Has to be set before a send reaches the server, because calling an empty std::function
    // throws. The test of the queries leaves it unset, as no send of its gets that far.
    std::function<QByteArray(const QStringList &documentos)> resposta;

    ApiCitta()
    {
        servidor.setHandler([this](const vx::test::StandInRequest &r) {
            const QString caminho = QString::fromLatin1(r.path);
            // The method is recorded with the path, since this interface uses nearly the same path
            // for the send and the query and tells them apart by POST and GET.
            caminhos << QString::fromLatin1(r.method) + u' ' + caminho;
            if (r.method == "POST" && caminho == u"/citta"_s) {
                if (r.header("Content-Type") != "application/json")
                    falhas << u"tipo: "_s + QString::fromLatin1(r.header("Content-Type"));
                QString erro;
                // The script first demands JSON without blanks or line breaks and with a single
                // member, then unpacks the items. Each document is followed by a zero byte, which
                // cannot occur in XML and so marks the end of one.
                const QByteArray saida = vx::test::ExecutarComEntrada(
                    u"python3"_s,
                    {u"-c"_s, u"import sys,json,base64,gzip\n"
                              u"raw=sys.stdin.buffer.read()\n"
                              u"assert b' ' not in raw and b'\\n' not in raw,'brancos'\n"
                              u"o=json.loads(raw)\n"
                              u"assert list(o)==['LoteXmlGZipB64'],list(o)\n"
                              u"for s in o['LoteXmlGZipB64']:\n"
                              u"  b=base64.b64decode(s,validate=True)\n"
                              u"  assert b[:3]==b'\\x1f\\x8b\\x08',b[:3]\n"
                              u"  sys.stdout.buffer.write(gzip.decompress(b)+b'\\0')"_s},
                    r.body, &erro);
                if (!erro.isEmpty())
                    falhas << erro;
                QStringList recebidos;
                // As each document ends with the zero byte, splitting leaves an empty piece at the
                // end, and the check drops it.
                for (const QByteArray &d : saida.split('\0'))
                    if (!d.isEmpty())
                        recebidos << QString::fromUtf8(d);
                for (const QString &d : recebidos) {
                    if (QString e = vx::test::ValidarComXmllint(d.toUtf8(), schema(TVersaoNFSe::ve101, u"NFSe"_s));
                        !e.isEmpty())
                        falhas << e;
                    if (QString e = vx::test::VerificarComXmlsec1(d.toUtf8(), {u"infNFSe"_s, u"infDPS"_s}); !e.isEmpty())
                        falhas << e;
                }
                documentos << recebidos;
                // The answer is made from the documents just received, so a case can send back the
                // very note that was issued, or spoil it.
                return vx::test::StandInResponse::json(200, resposta(recebidos));
            }
            if (r.method == "GET" && caminho == u"/citta/"_s + kChaveAlheia)
                return vx::test::StandInResponse::json(
                    200, "{\"status\":\"Autorizada\",\"url\":\"https://citta.example/nfse/42\",\"Erros\":[]}");
            falhas << u"pedido: "_s + QString::fromLatin1(r.method) + u' ' + caminho;
            return vx::test::StandInResponse::text(404, "nao encontrado");
        });
    }
};

// The component in the national test city on the system `provedor` of
// version `versao` (its class registered by `registrar`), every service at `Api`'s stand-in under `caminho`, with
// the city's API choice ("Params=APIPropria:1") or without it, and the
// system rows as the program has them.
// A city of `provedor` at `versao` on the real provider table, its service
// at `caminho` of the API stand-in: its URLs are the stand-in's for
// `operacoes` (the city table's keys without "Pro"/"Hom"), its own
// interface chosen with `apiPropria`, the layout 1.01 set only with
// `leiaute101`.
template <typename Api>
struct EmissaoPelaApi
{
    vx::test::ScopedHome home;
    Api api;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    QTemporaryDir salvos;

    // The defaults describe the national test city with the two operations that Citta and Coplan
    // use; the other fixtures name their own city and operations.
    EmissaoPelaApi(void (*registrar)(), const QString &provedor, const QString &versao, const QString &caminho,
                   bool apiPropria, int codigo = 9990002, const QString &nome = u"Cidade Nacional de Teste"_s,
                   const QStringList &operacoes = {u"Recepcionar"_s, u"ConsultarNFSeRps"_s}, bool leiaute101 = true)
    {
        // The class of the system has to be known by name before the component looks up the row of
        // the real table that refers to it.
        registrar();
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        const QString url = api.servidor.url(caminho);
        vx::test::MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, url);
        cfg.setRegistro(RegistroDeProvedores::Padrao());
        // The last marker becomes the line that chooses the system's own interface, or nothing.
        // The lookup in the provider table then finds another row for the same system and version.
        QString cidade = u"[%1]\nNome=%2\nUF=SP\nProvedor=%3\nVersao=%4\n%5"_s.arg(
            QString::number(codigo), nome, provedor, versao, apiPropria ? u"Params=APIPropria:1\n"_s : QString());
        // Adds the keys for both environments: "Recepcionar" gives ProRecepcionar and
        // HomRecepcionar with the same URL. An operation that is not listed gets no URL in the
        // city row.
        for (const QString &operacao : operacoes)
            cidade += u"Pro%1=%2\nHom%1=%2\n"_s.arg(operacao, url);
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade));
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
        // The version in the city row is the system's, such as 2.03, and not that of the national
        // layout. Pronim and SilTecnologia leave this switch off, and their documents are still
        // checked under the 1.01 schema.
        if (leiaute101)
            cfg.Geral().Versao = TVersaoNFSe::ve101;
        cfg.Geral().setCodigoMunicipio(codigo);
        cfg.Arquivos().setPathSalvar(salvos.path());
        cfg.Arquivos().PathNFSe = salvos.path() + u"/notas"_s;
    }
};

struct EmissaoCitta : EmissaoPelaApi<ApiCitta>
{
    explicit EmissaoCitta(bool apiPropria = true)
        : EmissaoPelaApi(&TVIVoNFSeProviderCittaAPIPropria::Registrar, u"Citta"_s, u"2.03"_s, u"/citta"_s, apiPropria)
    {
    }
};

// One item of Citta's send reply: the document packed, and its messages.
QJsonObject itemDoLote(const QString &documento, const QJsonArray &erros = {})
{
    // A null document leaves the packed member empty, so a case can build an item without a note
    // or put its own text there.
    return QJsonObject{{u"id"_s, u"77"_s},
                       {u"ChaveAcesso"_s, kChaveAlheia},
                       {u"Erros"_s, erros},
                       {u"xmlGZipB64"_s, documento.isNull() ? QString() : TransporteNacionalNFSe::Empacotar(documento)}};
}

QByteArray lote(const QJsonArray &itens)
{
    return QJsonDocument(QJsonObject{{u"DataHoraProcessamento"_s, u"2026-12-30T10:00:00"_s}, {u"Lote"_s, itens}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// Sends one note and answers it in four ways. The document that arrived is compared with the
// signed one in each case, and then the response is checked for success, error codes and the note
// loaded.
TEST(CittaAPIPropria, SendsTheSignedNFSePackedInItsBatchAndReadsTheReply)
{
    struct Caso
    {
        const char *nome;
        std::function<QByteArray(const QStringList &)> resposta;
        bool sucesso;
        QStringList codigos;
        const char *numero; // of the note loaded from the reply; empty for none
    };
    const std::vector<Caso> casos{
        {"emitida", [](const QStringList &d) { return lote({itemDoLote(d.value(0))}); }, true, {}, "321"},
        // Messages of the item: not issued, and its document still loaded.
        {"com erros e documento",
         [](const QStringList &d) {
             return lote({itemDoLote(d.value(0), {QJsonObject{{u"Codigo"_s, u"E160"_s}, {u"Descricao"_s, u"Recusada"_s}}})});
         },
         false, {u"E160"_s}, "321"},
        // A broken document is told; the next item is still read.
        {"item quebrado",
         [](const QStringList &d) {
             QJsonObject quebrado = itemDoLote(QString());
             // insert() replaces the member already in the object. The "@" is not in the Base64
             // alphabet, so the item fails at decoding; the good item after it has to be read all
             // the same.
             quebrado.insert(u"xmlGZipB64"_s, u"@@nao-e-base64@@"_s);
             return lote({quebrado, itemDoLote(d.value(0))});
         },
         false, {u"X999"_s}, "321"},
        // No document and no message is no issued note.
        {"lote vazio", [](const QStringList &) { return lote({}); }, false, {u"X203"_s}, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EmissaoCitta e;
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderCittaAPIPropria *>(e.nfse.Provider()), nullptr);
        e.api.resposta = c.resposta;
        TNFSe nota = notaNacional(e.nfse.Configuracoes().Geral().Emitente.CNPJ);
        emitida(nota);
        // The semicolon stands for a line break in the service text and has to arrive as "|",
        // while the ampersand and the quotes go through the usual XML rules.
        nota.Servico.Discriminacao = u"Linha um;Linha dois & \"tres\""_s;
        e.nfse.NotasFiscais().New().NFSe() = nota;
        e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
        EXPECT_TRUE(e.api.falhas.isEmpty()) << e.api.falhas.join(u'\n').toStdString();
        ASSERT_EQ(e.api.documentos.size(), 1);
        // The document that went is the signed note, byte for byte, its line
        // break as the system's "|".
        EXPECT_EQ(e.api.documentos[0], e.nfse.NotasFiscais().Items(0).XmlRps);
        EXPECT_TRUE(e.api.documentos[0].startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s));
        EXPECT_TRUE(e.api.documentos[0].contains(u"<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\">"_s))
            << e.api.documentos[0].left(120).toStdString();
        EXPECT_TRUE(e.api.documentos[0].contains(u"<xDescServ>Linha um|Linha dois &amp; \"tres\"</xDescServ>"_s));
        vx::test::writeArtifact(u"nfse"_s, u"citta-api-%1.xml"_s.arg(QString::fromUtf8(c.nome).replace(u' ', u'-')),
                                e.api.documentos[0].toUtf8());
        EXPECT_EQ(e.api.caminhos, QStringList{u"POST /citta"_s});
        QStringList codigos;
        for (const auto &m : r.Erros)
            codigos << m.Codigo;
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_EQ(r.Sucesso, c.sucesso);
        // The note is loaded even in the case that reports errors, so success and the presence of
        // a document have to be read separately.
        const QString xmlNfse = e.nfse.NotasFiscais().Items(0).XmlNfse();
        if (std::string(c.numero).empty()) {
            EXPECT_TRUE(xmlNfse.isEmpty());
            continue;
        }
        EXPECT_EQ(r.NumeroNota.toStdString(), c.numero);
        EXPECT_TRUE(xmlNfse.contains(u"<nNFSe>"_s + QString::fromUtf8(c.numero) + u"</nNFSe>"_s));
        ASSERT_FALSE(r.Resumos.isEmpty());
        // The last summary is used because the reply with a damaged item has two of them, and the
        // good one comes second.
        EXPECT_EQ(r.Resumos.last().Link, kChaveAlheia);
        EXPECT_EQ(r.Resumos.last().idNota, u"77"_s);
        // The date is that of the returned document, in March 2025, and not the time of processing
        // of the batch, which the reply gives as December 2026.
        EXPECT_EQ(r.Data, QDateTime(QDate(2025, 3, 5), QTime(14, 5, 9)));
    }
}

// Checks first what must not leave the machine, bad keys and a batch that is too large, with the
// count of requests still at zero, and then makes one good query on the same component.
TEST(CittaAPIPropria, QueriesByKeyWithAGetAndStopsBadKeysBeforeSending)
{
    EmissaoCitta e;
    struct Caso
    {
        QString chave;
        const char *codigo;
    };
    // The three bad keys are an empty one, one with path steps and one a digit short. They share
    // the code X126.
    const std::vector<Caso> ruins{{QString(), "X126"}, {u"../../admin"_s, "X126"}, {kChaveAlheia.left(49), "X126"}};
    for (const Caso &c : ruins) {
        SCOPED_TRACE(c.chave.toStdString());
        // This system takes the access key in the argument that is called the number of the RPS;
        // the series and the type are given but do not appear in the path.
        e.nfse.ConsultarNFSeporRps(c.chave, u"1"_s, u"1"_s);
        EXPECT_EQ(e.nfse.WebService().ConsultaNFSeporRps.Erros.value(0).Codigo.toStdString(), c.codigo);
    }
    EXPECT_EQ(e.api.servidor.requestCount(), 0);
    // 51 documents are more than one send takes, and nothing is built.
    for (int i = 0; i < 51; ++i)
        e.nfse.NotasFiscais().New().NFSe() = notaNacional(e.nfse.Configuracoes().Geral().Emitente.CNPJ);
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &envio = e.nfse.WebService().Emite;
    ASSERT_FALSE(envio.Erros.isEmpty());
    EXPECT_EQ(envio.Erros[0].Codigo, u"X003"_s);
    // The limit is 50 in a single send, so 51 is the smallest number that has to fail, and the
    // message ends with the number found.
    EXPECT_TRUE(envio.Erros[0].Descricao.contains(u"máximo de 50 DPS"_s)) << envio.Erros[0].Descricao.toStdString();
    EXPECT_TRUE(envio.Erros[0].Descricao.endsWith(u"Quantidade atual: 51"_s));
    EXPECT_EQ(e.api.servidor.requestCount(), 0);

    e.nfse.ConsultarNFSeporRps(kChaveAlheia, u"1"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &q = e.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(q.Erros.isEmpty()) << q.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(q.Situacao, u"Autorizada"_s);
    EXPECT_EQ(q.Link, u"https://citta.example/nfse/42"_s);
    // The list holds one path, so the refused calls above left no trace and the query did not go
    // out twice.
    EXPECT_EQ(e.api.caminhos, QStringList{u"GET /citta/"_s + kChaveAlheia});
    EXPECT_TRUE(e.api.falhas.isEmpty()) << e.api.falhas.join(u'\n').toStdString();
}

// The same city and version give two classes, depending on the parameter that chooses the own
// interface.
TEST(CittaAPIPropria, TheFactoryGivesEachFormItsClass)
{
    for (bool api : {true, false}) {
        SCOPED_TRACE(api ? "APIPropria" : "ABRASF");
        RegistrarProvedoresProprios();
        EmissaoCitta e(api);
        TVIVoNFSeXProvider *p = e.nfse.Provider();
        ASSERT_NE(p, nullptr);
        // Both classes are tested against the flag, so the test fails if the component gives
        // neither of them as well as when it gives the wrong one.
        EXPECT_EQ(dynamic_cast<TVIVoNFSeProviderCittaAPIPropria *>(p) != nullptr, api);
        EXPECT_EQ(dynamic_cast<TVIVoNFSeProviderCitta203 *>(p) != nullptr, !api);
    }
}

// ---- Coplan's own API on the national layout ------------------------------------------

namespace {

// Coplan's SOAP service on 127.0.0.1. It checks the action, the envelope's
// "trib1" service and the message in CDATA; every DPS of the message, put
// back under its national root, must be valid under the 1.01 schema and keep
// its signature. The reply holds the issued NFS-e of the first DPS, with the
// GeneXus name inside its element names.
struct ApiCoplan
{
    vx::test::StandInServer servidor;
    QStringList falhas, acoes, mensagens, dps;
    // The answer to a cancellation is a member, so a test can replace a confirmation with a
    // refusal or with something unknown; the other answers are fixed in the handler.
    QString respostaDoCancelamento =
        u"<RetCancelamento><NfseCancelamento><Confirmacao><DataHora>2026-12-30T11:00:00</DataHora></Confirmacao>"
        u"</NfseCancelamento></RetCancelamento>"_s;

    ApiCoplan()
    {
        servidor.setHandler([this](const vx::test::StandInRequest &r) {
            const QString corpo = QString::fromUtf8(r.body);
            // The quotes around a SOAPAction value are removed, so the comparisons below hold the
            // bare name.
            const QString acao = QString::fromLatin1(r.header("SOAPAction")).remove(u'"');
            acoes << acao;
            if (!corpo.contains(u"xmlns:trib=\"Tributario\""_s) || !corpo.contains(u"xmlns:trib1=\"TributarioGx16New\""_s))
                falhas << u"envelope: "_s + corpo.left(300);
            // The pattern lets the dot match line breaks, as the message may contain them, and
            // takes what stands between the CDATA signs of the data element.
            static const QRegularExpression dados(u"<trib1:nfseDadosMsg><!\\[CDATA\\[(.*)\\]\\]></trib1:nfseDadosMsg>"_s,
                                                  QRegularExpression::DotMatchesEverythingOption);
            const QString mensagem = dados.match(corpo).captured(1);
            mensagens << mensagem;
            // The shortest match is needed here: with a greedy one, a batch of two would give one
            // piece from the first opening tag to the last closing tag.
            static const QRegularExpression umaDps(u"<DPS>(.*?)</DPS>"_s, QRegularExpression::DotMatchesEverythingOption);
            for (auto it = umaDps.globalMatch(mensagem); it.hasNext();) {
                // Inside the message a DPS has neither namespace nor version of its own, as its
                // namespace comes from the root around it. Taken out alone it would fail the
                // schema and the signature check, so both are put back on its root.
                const QString inteira = u"<DPS xmlns=\""_s + kNs + u"\" versao=\"1.01\">"_s + it.next().captured(1) + u"</DPS>"_s;
                dps << inteira;
                if (QString e = vx::test::ValidarComXmllint(inteira.toUtf8(), schema(TVersaoNFSe::ve101, u"DPS"_s)); !e.isEmpty())
                    falhas << e;
                if (QString e = vx::test::VerificarComXmlsec1(inteira.toUtf8(), {u"infDPS"_s}); !e.isEmpty())
                    falhas << e;
            }
            auto soap = [](const QString &resposta, const QString &xml) {
                return vx::test::StandInResponse::bytes(
                    QByteArrayLiteral("text/xml; charset=utf-8"),
                    (u"<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
                     u"xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><"_s +
                     resposta + u" xmlns=\"Tributario\"><outputXML><![CDATA["_s + xml + u"]]></outputXML></"_s + resposta +
                     u"></SOAP-ENV:Body></SOAP-ENV:Envelope>"_s)
                        .toUtf8());
            };
            // The note is built around the last DPS received so far. In a batch of two this is the
            // second, and a query after a send gets the DPS of that send. Without any DPS, as for
            // a cancellation, it stays empty.
            const QString nfse = dps.isEmpty() ? QString()
                                               : u"<NFSe xmlns=\""_s + kNs + u"\" versao=\"1.01\"><infNFSe Id=\"NFS"_s +
                                                     kChaveAlheia + u"\"><nNFSe>42</nNFSe><dhProc>2026-12-30T10:00:00-03:00</dhProc>"_s +
                                                     dps.last() + u"</infNFSe></NFSe>"_s;
            // The first message has a text and is expected as an alert. The second has just a
            // code, and the test expects it nowhere.
            const QString alerta = u"<ListaMensagemRetorno><MensagemRetorno><Codigo>L000</Codigo><Mensagem>Emitida com "
                                   u"alerta</Mensagem></MensagemRetorno><MensagemRetorno><Codigo>E1</Codigo>"
                                   u"</MensagemRetorno></ListaMensagemRetorno>"_s;
            // The element names of this answer carry an addition at the end, so the reader finds
            // the list of notes only after the clean-up has removed it.
            if (acao == u"Tributarioaction/ANFSE_WEB.GERARNFSE"_s)
                return soap(u"Gerarnfseresponse"_s,
                            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><GerarNfseResposta><ListaNfseGX_KB_Tributario_Tributario>"
                            u"<CompNfse>"_s + nfse + u"</CompNfse></ListaNfseGX_KB_Tributario_Tributario>"_s + alerta +
                                u"</GerarNfseResposta>"_s);
            if (acao == u"Tributarioaction/ANFSE_WEB.RECEPCIONARLOTEDPSSINCRONO"_s)
                return soap(u"Recepcionarlotedpssincronoresponse"_s,
                            u"<EnviarLoteDpsSincronoResposta><DataRecebimento>2026-12-30</DataRecebimento><Protocolo>991"
                            u"</Protocolo><ListaNfse><CompNfse>"_s + nfse + u"</CompNfse></ListaNfse></EnviarLoteDpsSincronoResposta>"_s);
            if (acao == u"Tributarioaction/ANFSE_WEB.CANCELARNFSE"_s) {
                if (!corpo.contains(u"<trib:nfse_ws.CANCELARNFSE><trib:Cancelarnfserequest>"_s))
                    falhas << u"operação do cancelamento: "_s + corpo.left(400);
                // The signature is checked on the message as it was taken out of the CDATA
                // section, which shows that the wrapping did not alter the signed request.
                if (QString e = vx::test::VerificarComXmlsec1(mensagem.toUtf8(), {u"InfPedidoCancelamento"_s}); !e.isEmpty())
                    falhas << u"assinatura do cancelamento: "_s + e;
                return soap(u"Cancelarnfseresponse"_s, u"<CancelarNfseResposta>"_s + respostaDoCancelamento +
                                                           u"</CancelarNfseResposta>"_s);
            }
            if (acao == u"Tributarioaction/ANFSE_WS.CONSULTARNFSEPORDPS"_s)
                return soap(u"Consultarnfsepordpsresponse"_s,
                            u"<ConsultarNfseRpsResposta><CompNfse>"_s + nfse + u"</CompNfse></ConsultarNfseRpsResposta>"_s);
            falhas << u"ação: "_s + acao;
            return vx::test::StandInResponse::text(500, "acao desconhecida");
        });
    }
};

struct EmissaoCoplan : EmissaoPelaApi<ApiCoplan>
{
    EmissaoCoplan()
        : EmissaoPelaApi(&TVIVoNFSeProviderCoplanAPIPropria::Registrar, u"Coplan"_s, u"2.01"_s, u"/coplan"_s, true)
    {
    }
};

} // namespace

// Sends a single note and a batch of two through their different operations and compares the
// action, the start of the message and the number of documents found in it.
TEST(CoplanAPIPropria, SendsTheSignedDpsInItsEnvelopesAndReadsTheIssuedNote)
{
    struct Caso
    {
        const char *nome;
        TmodoEnvio modo;
        int notas;
        const char *acao, *inicio;
        QStringList alertas, erros;
    };
    const std::vector<Caso> casos{
        {"unitário", TmodoEnvio::meUnitario, 1, "Tributarioaction/ANFSE_WEB.GERARNFSE",
         "<GerarNfseEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><DPS><infDPS Id=\"DPS", {u"L000"_s}, {}},
        {"lote síncrono de dois", TmodoEnvio::meLoteSincrono, 2, "Tributarioaction/ANFSE_WEB.RECEPCIONARLOTEDPSSINCRONO",
         "<EnviarLoteDpsSincronoEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\" "
         "xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\"><LoteDps Id=\"Lote_7\" versao=\"1.01\"><NumeroLote>7</NumeroLote>"
         "<Prestador><CpfCnpj><Cnpj>",
         {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EmissaoCoplan e;
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderCoplanAPIPropria *>(e.nfse.Provider()), nullptr);
        for (int i = 0; i < c.notas; ++i) {
            TNFSe nota = notaNacional(e.nfse.Configuracoes().Geral().Emitente.CNPJ);
            // The numbers run from 15 upwards, since the DPS id is made from them and two
            // documents of one batch need different ids.
            nota.IdentificacaoRps.Numero = QString::number(15 + i);
            e.nfse.NotasFiscais().New().NFSe() = nota;
        }
        e.nfse.Emitir(u"7"_s, c.modo, false);
        const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
        EXPECT_TRUE(e.api.falhas.isEmpty()) << e.api.falhas.join(u'\n').toStdString();
        ASSERT_EQ(e.api.mensagens.size(), 1);
        vx::test::writeArtifact(u"nfse"_s, u"coplan-api-%1.xml"_s.arg(QString::fromUtf8(c.nome).replace(u' ', u'-')),
                                e.api.mensagens[0].toUtf8());
        EXPECT_EQ(e.api.acoes, QStringList{QString::fromUtf8(c.acao)});
        EXPECT_TRUE(e.api.mensagens[0].startsWith(QString::fromUtf8(c.inicio))) << e.api.mensagens[0].left(400).toStdString();
        EXPECT_EQ(e.api.dps.size(), c.notas);
        if (c.notas > 1) {
            EXPECT_TRUE(e.api.mensagens[0].contains(u"<QuantidadeDps>2</QuantidadeDps><ListaDps><DPS>"_s));
        }
        // The unitary answer has two messages and the one without text must be dropped, so the
        // expected list has L000 alone; the batch answer has no messages.
        EXPECT_EQ(vx::nfse::test::codigosDe(r.Alertas), c.alertas);
        EXPECT_EQ(vx::nfse::test::codigosDe(r.Erros), c.erros) << r.Erros.value(0).Descricao.toStdString();
        EXPECT_TRUE(r.Sucesso);
        // The issued note goes to the DPS it came from.
        EXPECT_EQ(r.NumeroNota, u"42"_s);
        // The server answers with a note made from the last DPS, so in the batch the result must
        // go to the second note. This shows that the reply is matched by its DPS and not by its
        // place.
        const int ultima = c.notas - 1;
        EXPECT_TRUE(e.nfse.NotasFiscais().Items(ultima).XmlNfse().contains(u"<nNFSe>42</nNFSe>"_s));
    }
}

// Covers the query by RPS number, which the provider turns into a DPS id, and then the rules for
// messages, by calling the clean-up and the reader without any request.
TEST(CoplanAPIPropria, QueriesByTheDpsIdAndReadsTheRepliesMessages)
{
    EmissaoCoplan e;
    // A number the DPS id cannot hold stops before anything is sent.
    e.nfse.ConsultarNFSeporRps(u"1234567890123456"_s, u"1"_s, u"1"_s);
    EXPECT_EQ(e.nfse.WebService().ConsultaNFSeporRps.Erros.value(0).Codigo, u"X126"_s);
    EXPECT_EQ(e.api.servidor.requestCount(), 0);

    e.nfse.NotasFiscais().New().NFSe() = notaNacional(e.nfse.Configuracoes().Geral().Emitente.CNPJ);
    // The send comes before the query because the server can return a note only for a DPS it has
    // received.
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    e.nfse.ConsultarNFSeporRps(u"15"_s, u"1"_s, u"1"_s);
    const TNFSeConsultaNFSeporRpsResponse &q = e.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(q.Erros.isEmpty()) << q.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(q.NumeroNota, u"42"_s);
    EXPECT_EQ(q.NumeroRps, u"15"_s);
    EXPECT_EQ(q.CodigoVerificacao, kChaveAlheia);
    // The first message is the send and the second the query, which is the one looked at next.
    ASSERT_EQ(e.api.mensagens.size(), 2);
    const QString cnpj = e.nfse.Configuracoes().Geral().Emitente.CNPJ;
    EXPECT_TRUE(e.api.mensagens[1].startsWith(u"<ConsultarNfseDpsEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\">"
                                              u"<IdentificacaoDPS>DPS9990002"_s +
                                              (cnpj.size() == 11 ? u"1"_s : u"2"_s) + cnpj.rightJustified(14, u'0') +
                                              u"00001"_s + u"15"_s.rightJustified(15, u'0') + u"</IdentificacaoDPS>"_s))
        << e.api.mensagens[1].toStdString();
    EXPECT_TRUE(e.api.falhas.isEmpty()) << e.api.falhas.join(u'\n').toStdString();

    // The reply's clean-up and message rules, as a table.
    struct Caso
    {
        const char *nome, *resposta;
        QStringList alertas, erros;
    };
    // The outcome depends on what the message holds: L000 with a text is an alert, another code
    // with a text an error. A code with a correction and no text still counts, while a code alone
    // or a correction alone is left out. Messages in the list of alerts are alerts whatever their
    // code.
    const std::vector<Caso> casos{
        {"L000 com texto é alerta",
         "<R><ListaMensagemRetorno><MensagemRetorno><Codigo>L000</Codigo><Mensagem>ok</Mensagem></MensagemRetorno>"
         "</ListaMensagemRetorno></R>",
         {u"L000"_s}, {}},
        {"outro código com texto é erro",
         "<R><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>x</Mensagem></MensagemRetorno>"
         "</ListaMensagemRetorno></R>",
         {}, {u"E10"_s}},
        {"sem texto nem correção fica de fora",
         "<R><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo></MensagemRetorno></ListaMensagemRetorno></R>", {}, {}},
        {"lista de alertas", "<R><ListaMensagemAlertaRetorno><MensagemRetorno><Codigo>E5</Codigo><Mensagem>a</Mensagem>"
                             "</MensagemRetorno></ListaMensagemAlertaRetorno></R>",
         {u"E5"_s}, {}},
        {"do lote, num elemento com o nome do GeneXus",
         "<?xml version=\"1.0\"?><R><ListaMensagemRetornoLoteGX_KB_Tributario_Tributario><MensagemRetorno><Codigo>E7"
         "</Codigo><Correcao>c</Correcao></MensagemRetorno></ListaMensagemRetornoLoteGX_KB_Tributario_Tributario></R>",
         {}, {u"E7"_s}},
        {"só a correção, sem código nem texto, fica de fora",
         "<R><ListaMensagemRetorno><MensagemRetorno><Correcao>c</Correcao></MensagemRetorno></ListaMensagemRetorno></R>",
         {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        vx::dfe::TVIVoXmlDocument doc;
        TNFSeWebserviceResponse r;
        // The clean-up runs before the parsing, as one case has an XML declaration and a list name
        // with an addition that has to be removed to be found.
        TVIVoNFSeProviderCoplanAPIPropria::LerMensagens(
            RaizDoDocumento(doc, TVIVoNFSeProviderCoplanAPIPropria::LimparRetorno(QString::fromUtf8(c.resposta))), r);
        EXPECT_EQ(vx::nfse::test::codigosDe(r.Alertas), c.alertas);
        EXPECT_EQ(vx::nfse::test::codigosDe(r.Erros), c.erros);
    }
}

// Cancels by number and reason in six ways. Success needs the confirmation in the reply: an answer
// without errors but also without a confirmation is reported as X209.
TEST(CoplanAPIPropria, CancelsWithTheSignedRequestAndTellsAnUnconfirmedOne)
{
    struct Caso
    {
        const char *nome;
        QString numero, codigo, resposta;
        const char *erro; // empty: cancelled
        int pedidos;
        // Cases that leave this member out get 0, and the request is then expected to name the
        // component's own city.
        int municipio = 0; // of the request; 0: none named
    };
    const std::vector<Caso> casos{
        {"confirmado", u"42"_s, u"1"_s, QString(), "", 1},
        {"de outra cidade", u"42"_s, u"1"_s, QString(), "", 1, 3550308},
        {"recusado", u"42"_s, u"1"_s,
         u"<ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota já cancelada</Mensagem>"
         u"</MensagemRetorno></ListaMensagemRetorno>"_s,
         "E79", 1},
        {"sem confirmação", u"42"_s, u"1"_s, u"<Outra/>"_s, "X209", 1},
        {"sem número", QString(), u"1"_s, QString(), "X108", 0},
        {"sem código", u"42"_s, QString(), QString(), "X109", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EmissaoCoplan e;
        // A null text keeps the server's confirmation, so null and any given answer are two
        // different things in this table.
        if (!c.resposta.isNull())
            e.api.respostaDoCancelamento = c.resposta;
        TInfCancelamento p;
        p.NumeroNFSe = c.numero;
        p.CodCancelamento = c.codigo;
        p.CodMunicipio = c.municipio;
        e.nfse.CancelarNFSe(p);
        const TNFSeCancelaNFSeResponse &r = e.nfse.WebService().CancelaNFSe;
        EXPECT_EQ(e.api.servidor.requestCount(), c.pedidos);
        if (c.pedidos) {
            // The city of the request wins when it is given; a note of another city, here 3550308,
            // is cancelled with that code in the message.
            const int esperado = c.municipio ? c.municipio : e.nfse.Configuracoes().Geral().CodigoMunicipio();
            EXPECT_TRUE(e.api.mensagens.value(0).contains(u"<CodigoMunicipio>%1</CodigoMunicipio>"_s.arg(esperado)))
                << e.api.mensagens.value(0).toStdString();
        }
        EXPECT_TRUE(e.api.falhas.isEmpty()) << e.api.falhas.join(u'\n').toStdString();
        if (std::string(c.erro).empty()) {
            EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Codigo.toStdString() << r.Erros.value(0).Descricao.toStdString();
            // The moment of the cancellation is the one in the reply's confirmation and not the
            // time of the request.
            EXPECT_EQ(r.RetCancelamento.DataHora, QDateTime(QDate(2026, 12, 30), QTime(11, 0)));
            const QString cnpj = e.nfse.Configuracoes().Geral().Emitente.CNPJ;
            EXPECT_TRUE(e.api.mensagens.value(0).startsWith(
                u"<CancelarNfseEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><Pedido><InfPedidoCancelamento "
                u"Id=\"Canc_42\"><IdentificacaoNfse><Numero>42</Numero><CpfCnpj><Cnpj>"_s + cnpj + u"</Cnpj></CpfCnpj>"_s))
                << e.api.mensagens.value(0).toStdString();
        } else {
            ASSERT_FALSE(r.Erros.isEmpty());
            EXPECT_EQ(r.Erros[0].Codigo.toStdString(), c.erro);
            // This has to hold beside the error, because a caller may look at the confirmation
            // alone to decide whether the note is cancelled.
            EXPECT_NE(r.RetCancelamento.Sucesso, u"S"_s);
        }
    }
}

// ---- Pronim's own interface -------------------------------------------------------

namespace {

// The documents of Pronim's batch as Python's own json, base64 and gzip
// unpack it: one array item per document, each a gzip member of its own.
QList<QByteArray> lotePeloPython(const QByteArray &json)
{
    // The script joins the documents with a zero byte between them, so splitting gives exactly one
    // piece for each, without an empty one at the end.
    QString erro;
    const QByteArray saida = vx::test::ExecutarComEntrada(
        u"python3"_s,
        {u"-c"_s, u"import sys,json,base64,gzip\n"
                  u"o=json.loads(sys.stdin.read())\n"
                  u"assert list(o)==['loteXmlGZipB64'],list(o)\n"
                  u"docs=[]\n"
                  u"for t in o['loteXmlGZipB64']:\n"
                  u"  b=base64.b64decode(t,validate=True)\n"
                  u"  assert b[:3]==b'\\x1f\\x8b\\x08',b[:3]\n"
                  u"  docs.append(gzip.decompress(b))\n"
                  u"sys.stdout.buffer.write(b'\\0'.join(docs))"_s},
        json, &erro);
    EXPECT_EQ(erro.toStdString(), "");
    // An empty output is turned into an empty list, since splitting an empty array gives one empty
    // item, which would look like a document.
    return saida.isEmpty() ? QList<QByteArray>{} : saida.split('\0');
}

// Pronim's API on 127.0.0.1: the batch at POST /pronim/EnviarSincrono, each
// document checked (schema, signature), answered with one "lote" object per
// document; a note by its RPS at GET /pronim/ConsultarDPS/<cnpj>/<series>/<number>.
struct ApiPronim
{
    vx::test::StandInServer servidor;
    QStringList falhas, caminhos;
    QList<QByteArray> documentos;
    // The DPS id whose "lote" object carries an error.
    QString recusado;

    // The index is written in four digits at the end, so the answers for different documents have
    // different keys: 7 ends in "0007". These keys are for comparison and are made without a check
    // digit.
    static QString chave(int i) { return u"9990004221222333000181000010000000000000010000%1"_s.arg(i, 4, 10, QChar(u'0')); }
    // The number of the note is 100 plus the index: the two documents of a send become 100 and
    // 101, and the query uses 7 and gives 107, so the tests can tell which answer a note came
    // from.
    static QString nfse(int i, const QByteArray &dps)
    {
        const QByteArray semDeclaracao = dps.mid(dps.indexOf("?>") + 2);
        return u"<NFSe xmlns=\""_s + kNs + u"\"><infNFSe Id=\"NFS"_s + chave(i) + u"\"><nNFSe>"_s +
               QString::number(100 + i) + u"</nNFSe><dhProc>2026-12-30T10:00:00-03:00</dhProc>"_s +
               QString::fromUtf8(semDeclaracao) + u"</infNFSe></NFSe>"_s;
    }

    ApiPronim()
    {
        servidor.setHandler([this](const vx::test::StandInRequest &r) {
            const QString caminho = QString::fromLatin1(r.path);
            caminhos << QString::fromLatin1(r.method) + u' ' + caminho;
            auto json = [](const QJsonObject &o) {
                return vx::test::StandInResponse::bytes(QByteArrayLiteral("application/json"),
                                                        QJsonDocument(o).toJson(QJsonDocument::Compact));
            };
            if (r.method == "POST" && caminho == u"/pronim/EnviarSincrono"_s) {
                if (!r.header("Content-Type").startsWith("application/json"))
                    falhas << u"tipo: "_s + QString::fromLatin1(r.header("Content-Type"));
                // The list is replaced with each send, so it holds the documents of the latest
                // one, and the query below uses the first of them.
                documentos = lotePeloPython(r.body);
                QJsonArray lote;
                for (int i = 0; i < documentos.size(); ++i) {
                    const QByteArray &dps = documentos[i];
                    if (QString e = vx::test::ValidarComXmllint(dps, schema(TVersaoNFSe::ve101, u"DPS"_s)); !e.isEmpty())
                        falhas << e;
                    if (QString e = vx::test::VerificarComXmlsec1(dps, {kNs + u":infDPS"_s}); !e.isEmpty())
                        falhas << e;
                    // Takes the text after the first Id attribute up to the next quote, which is
                    // the DPS id as long as no other element before it has such an attribute.
                    const QString id = QString::fromUtf8(dps).section(u"Id=\""_s, 1).section(u'"', 0, 0);
                    QJsonObject item{{u"id"_s, id}, {u"chaveAcesso"_s, chave(i)}};
                    // The refused document gets an item with an error and no packed note, while
                    // the others get their note, so one answer can hold both outcomes.
                    if (id == recusado)
                        item.insert(u"Erros"_s, QJsonArray{QJsonObject{{u"Codigo"_s, u"E0042"_s},
                                                                       {u"Descricao"_s, u"Tomador inválido."_s}}});
                    else
                        item.insert(u"xmlGZipB64"_s, TransporteNacionalNFSe::Empacotar(nfse(i, dps)));
                    lote.append(item);
                }
                return json({{u"dataHoraProcessamento"_s, u"2026-12-30T10:00:05"_s}, {u"lote"_s, lote}});
            }
            // A query is answered only after a send, because the note returned is built around a
            // received document; before that it is recorded as an unexpected request.
            if (r.method == "GET" && caminho.startsWith(u"/pronim/ConsultarDPS/"_s) && !documentos.isEmpty())
                return json({{u"notas"_s, QJsonArray{QJsonObject{
                                             {u"chave"_s, chave(7)},
                                             {u"xmlGZipB64"_s, TransporteNacionalNFSe::Empacotar(nfse(7, documentos[0]))}}}}});
            falhas << u"pedido: "_s + QString::fromLatin1(r.method) + u' ' + caminho;
            return vx::test::StandInResponse::text(404, "nao encontrado");
        });
    }
};

// A Pronim city of version 2.03 with its own interface, on the real
// provider table.
struct EmissaoPronim : EmissaoPelaApi<ApiPronim>
{
    // Only the receiving operation has a URL in the city row, and the query by RPS still finds its
    // path, as its address starts from the same URL.
    EmissaoPronim()
        : EmissaoPelaApi(&TVIVoNFSeProviderPronimAPIPropria::Registrar, u"Pronim"_s, u"2.03"_s, u"/pronim"_s, true,
                         9990004, u"Cidade Pronim de Teste"_s, {u"Recepcionar"_s}, false)
    {
    }
    TNFSe &nota(const QString &numero)
    {
        // The note is made in the component's list and filled there, so the reference returned
        // lets a test change it before the send.
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n = notaNacional(nfse.Configuracoes().Geral().Emitente.CNPJ);
        n.IdentificacaoRps.Numero = numero;
        n.Servico.CodigoMunicipio = u"9990004"_s;
        return n;
    }
    QString idDps(const QString &numero)
    {
        // Puts the id together as the provider does for this city, with the series fixed at 1 and
        // the issuer taken as a company.
        return u"DPS9990004"_s + u'2' + nfse.Configuracoes().Geral().Emitente.CNPJ.rightJustified(14, u'0') +
               u"00001"_s + numero.rightJustified(15, u'0');
    }
};

} // namespace

// Two notes in one send: each signed DPS is its own packed item of the one
// request, and each "lote" object goes back to its own note.
TEST(PronimAPIPropria, SendsEachDpsAsItsOwnItemAndReadsEachReply)
{
    EmissaoPronim e;
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderPronimAPIPropria *>(e.nfse.Provider()), nullptr);
    e.nota(u"15"_s);
    e.nota(u"16"_s);
    // The issuing screen's unitary mode: Pronim still takes up to 50.
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
    // The first check of the send prints the first error with its code; the server's own findings
    // follow, so a fault in the request can be told from one in the reading of the reply.
    EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Codigo.toStdString() << r.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(e.api.falhas.isEmpty()) << e.api.falhas.join(u'\n').toStdString();
    EXPECT_EQ(e.api.caminhos, QStringList{u"POST /pronim/EnviarSincrono"_s});
    EXPECT_TRUE(r.Sucesso);
    // The date of the last document read.
    EXPECT_EQ(r.Data, vx::dfe::StringToDateTimeFiscal(u"2026-12-30T10:00:00-03:00"_s));
    ASSERT_EQ(e.api.documentos.size(), 2);
    // One summary for each document is asserted before the loop, which reads both lists by index.
    ASSERT_EQ(r.Resumos.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TNotaFiscal &n = e.nfse.NotasFiscais().Items(i);
        // The signed DPS as it was signed, on one line.
        EXPECT_EQ(e.api.documentos[i], QString(n.XmlRps).remove(u'\r').remove(u'\n').toUtf8());
        vx::test::writeArtifact(u"nfse"_s, u"pronim-api-dps-%1.xml"_s.arg(i + 1), e.api.documentos[i]);
        EXPECT_EQ(r.Resumos[i].idNota, e.idDps(n.NFSe().IdentificacaoRps.Numero));
        EXPECT_EQ(r.Resumos[i].Link, ApiPronim::chave(i));
        // The number 100 + i ties the answer to the position of the document, so two swapped notes
        // would be noticed.
        EXPECT_TRUE(n.XmlNfse().contains(u"<nNFSe>%1</nNFSe>"_s.arg(100 + i))) << n.XmlNfse().toStdString();
    }
    vx::test::writeArtifact(u"nfse"_s, u"pronim-api-lote.json"_s, r.ArquivoEnvio.toUtf8());
    EXPECT_EQ(e.nfse.NotasFiscais().Count(), 2);
    // With several notes in one send the response can name just one number, and it is the last one
    // read.
    EXPECT_EQ(r.NumeroNota, u"101"_s);

    // The note by its RPS: the 14 digits of the company's CNPJ, the series
    // and the number in the path, whatever marks the CNPJ was typed with.
    QString cnpj = e.nfse.Configuracoes().Geral().Emitente.CNPJ;
    // The number is rewritten with its usual marks, two, three, three, four and two digits apart.
    // The variable cnpj is a copy made before, so the path can be compared with the plain 14
    // digits.
    e.nfse.Configuracoes().Geral().Emitente.CNPJ =
        cnpj.left(2) + u'.' + cnpj.mid(2, 3) + u'.' + cnpj.mid(5, 3) + u'/' + cnpj.mid(8, 4) + u'-' + cnpj.mid(12);
    e.nfse.ConsultarNFSeporRps(u"15"_s, u"1"_s, {});
    const TNFSeConsultaNFSeporRpsResponse &q = e.nfse.WebService().ConsultaNFSeporRps;
    EXPECT_TRUE(q.Erros.isEmpty()) << q.Erros.value(0).Descricao.toStdString();
    EXPECT_EQ(e.api.caminhos.value(1), u"GET /pronim/ConsultarDPS/"_s + cnpj + u"/1/15"_s);
    ASSERT_EQ(q.Resumos.size(), 1);
    EXPECT_EQ(q.Resumos[0].Link, ApiPronim::chave(7));
    EXPECT_EQ(q.NumeroNota, u"107"_s);
    // The first note had number 100 from the send. The query returns a note around the same DPS,
    // so it replaces that document instead of adding a third note to the list.
    EXPECT_TRUE(e.nfse.NotasFiscais().Items(0).XmlNfse().contains(u"<nNFSe>107</nNFSe>"_s));
    EXPECT_EQ(e.nfse.NotasFiscais().Count(), 2);
}

// Refuses the second of two documents and checks that the whole send counts as failed, while the
// first note, which the system did issue, is not lost.
TEST(PronimAPIPropria, AnItemWithErrorsLeavesTheSendWithoutSuccess)
{
    EmissaoPronim e;
    e.nota(u"15"_s);
    e.nota(u"16"_s);
    e.api.recusado = e.idDps(u"16"_s);
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
    EXPECT_FALSE(r.Sucesso);
    ASSERT_EQ(r.Erros.size(), 1);
    EXPECT_EQ(r.Erros[0].Codigo, u"E0042"_s);
    EXPECT_EQ(r.Erros[0].Descricao, u"Tomador inválido."_s);
    ASSERT_EQ(r.Resumos.size(), 2);
    EXPECT_EQ(r.Resumos[1].idNota, e.idDps(u"16"_s));
    // The refused document has a summary with its id but without a returned document, so a user
    // can see which of the notes it was.
    EXPECT_TRUE(r.Resumos[1].XmlRetorno.isEmpty());
    // The note the system took still gets its NFS-e.
    EXPECT_TRUE(e.nfse.NotasFiscais().Items(0).XmlNfse().contains(u"<nNFSe>100</nNFSe>"_s));
    EXPECT_TRUE(e.nfse.NotasFiscais().Items(1).XmlNfse().isEmpty());
}

// What stops before anything is sent, with its code and message.
TEST(PronimAPIPropria, BadInputStopsBeforeAnythingIsSent)
{
    {
        EmissaoPronim e;
        e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        EXPECT_EQ(vx::test::CodigosDe(e.nfse.WebService().Emite), QStringList{u"X002"_s});
        EXPECT_EQ(e.nfse.WebService().Emite.Erros.value(0).Descricao, u"Nenhum RPS adicionado ao componente."_s);
    }
    {
        EmissaoPronim e;
        // The limit is 50 documents, so 51 is the first count that fails; the numbers run from 1
        // so that the ids differ.
        for (int i = 1; i <= 51; ++i)
            e.nota(QString::number(i));
        e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
        const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
        ASSERT_EQ(vx::test::CodigosDe(r), QStringList{u"X003"_s});
        EXPECT_EQ(r.Erros[0].Descricao,
                  u"Conjunto de DPS transmitidos (máximo de 50 DPS) excedido. Quantidade atual: 51"_s);
        EXPECT_EQ(e.api.servidor.requestCount(), 0);
    }
    // A series of blanks counts as missing, and a number with path steps gets the same code as a
    // missing one, as both would go into the path of the request.
    const struct
    {
        QString numero, serie, codigo;
    } consultas[] = {
        {QString(), u"1"_s, u"X102"_s},
        {u"15"_s, QString(), u"X103"_s},
        {u"15"_s, u"  "_s, u"X103"_s},
        {u"15/../x"_s, u"1"_s, u"X102"_s},
    };
    EmissaoPronim e;
    for (const auto &c : consultas) {
        SCOPED_TRACE(c.codigo.toStdString());
        e.nfse.ConsultarNFSeporRps(c.numero, c.serie, {});
        // The whole list of codes is compared, so an error left over from the query before would
        // show up as a second entry.
        EXPECT_EQ(vx::test::CodigosDe(e.nfse.WebService().ConsultaNFSeporRps), QStringList{c.codigo});
    }
    EXPECT_EQ(e.api.servidor.requestCount(), 0);
}

// The provider table picks each system's class by its own-interface flag
// first, then by the version; a version the system does not run gives none.
TEST(SelecaoDosSistemas, PronimSilTecnologiaSimplISSAndTiplan)
{
    // With the own interface the version does not matter for the choice: Pronim at 2.04 has a
    // class with it and none without it. The rows with an empty class are versions for which the
    // table must not fall back to a neighbour.
    const struct
    {
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        bool apiPropria;
        const char *classe; // "" : no provider
    } casos[] = {
        {TnfseProvedor::proPronim, TVersaoNFSe::ve100, true, "TVIVoNFSeProviderPronimAPIPropria"},
        {TnfseProvedor::proPronim, TVersaoNFSe::ve204, true, "TVIVoNFSeProviderPronimAPIPropria"},
        {TnfseProvedor::proPronim, TVersaoNFSe::ve100, false, "TVIVoNFSeProviderPronim"},
        {TnfseProvedor::proPronim, TVersaoNFSe::ve202, false, "TVIVoNFSeProviderPronim202"},
        {TnfseProvedor::proPronim, TVersaoNFSe::ve203, false, "TVIVoNFSeProviderPronim203"},
        {TnfseProvedor::proPronim, TVersaoNFSe::ve201, false, ""},
        {TnfseProvedor::proPronim, TVersaoNFSe::ve204, false, ""},
        {TnfseProvedor::proSilTecnologia, TVersaoNFSe::ve203, true, "TVIVoNFSeProviderSilTecnologiaAPIPropria"},
        {TnfseProvedor::proSilTecnologia, TVersaoNFSe::ve100, false, "TVIVoNFSeProviderSilTecnologia"},
        {TnfseProvedor::proSilTecnologia, TVersaoNFSe::ve203, false, "TVIVoNFSeProviderSilTecnologia203"},
        {TnfseProvedor::proSilTecnologia, TVersaoNFSe::ve202, false, ""},
        {TnfseProvedor::proSimplISS, TVersaoNFSe::ve100, true, "TVIVoNFSeProviderSimplISSAPIPropria"},
        {TnfseProvedor::proSimplISS, TVersaoNFSe::ve100, false, "TVIVoNFSeProviderSimplISS"},
        {TnfseProvedor::proSimplISS, TVersaoNFSe::ve203, false, "TVIVoNFSeProviderSimplISS203"},
        {TnfseProvedor::proSimplISS, TVersaoNFSe::ve204, false, ""},
        {TnfseProvedor::proTiplan, TVersaoNFSe::ve100, true, "TVIVoNFSeProviderTiplanAPIPropria"},
        {TnfseProvedor::proTiplan, TVersaoNFSe::ve100, false, "TVIVoNFSeProviderTiplan"},
        {TnfseProvedor::proTiplan, TVersaoNFSe::ve203, false, "TVIVoNFSeProviderTiplan203"},
        {TnfseProvedor::proTiplan, TVersaoNFSe::ve202, false, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.classe) + (c.apiPropria ? " (APIPropria)" : ""));
        const LinhaDoProvedor *l = RegistroDeProvedores::Padrao().Procurar(c.provedor, c.versao, c.apiPropria);
        // A missing row is turned into an empty text, which equals the empty class name of the
        // table, so found and missing rows go through the same comparison.
        EXPECT_EQ(l ? l->Classe : QString(), QString::fromLatin1(c.classe));
    }
}

// The own interfaces of SimplISS and Tiplan are the national standard: a
// query by key goes to the city's URL followed by its path with the key.
TEST(SelecaoDosSistemas, SimplISSAndTiplanOwnInterfacesAreTheNationalStandard)
{
    TVIVoNFSeProviderSimplISSAPIPropria::Registrar();
    TVIVoNFSeProviderTiplanAPIPropria::Registrar();
    for (const QString &sistema : {u"SimplISS"_s, u"Tiplan"_s}) {
        SCOPED_TRACE(sistema.toStdString());
        vx::test::ScopedHome home;
        NacionalStandIn api;
        vx::dfe::TDFeSSL ssl;
        TVIVoNFSeX nfse{ssl};
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        vx::test::MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(cfg, ssl, api.urlBase());
        cfg.setRegistro(RegistroDeProvedores::Padrao());
        // The city is written for version 1.00 and has just the receiving URL. The path of the
        // query is added to that URL by the provider.
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(u"[9990005]\nNome=Cidade de Teste\nUF=SP\nProvedor=%1\n"
                                                    u"Versao=1.00\nParams=APIPropria:1\nProRecepcionar=%2\n"
                                                    u"HomRecepcionar=%2\n"_s.arg(sistema, api.urlBase())));
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
        cfg.Geral().setCodigoMunicipio(9990005);
        // The cast goes to the national class, from which the classes of both systems have to be
        // derived; the path below then shows that they also behave like it.
        ASSERT_NE(dynamic_cast<TVIVoNFSeProviderPadraoNacional *>(nfse.Provider()), nullptr);
        nfse.ConsultarNFSePorChave(kChaveAlheia);
        EXPECT_EQ(api.Caminhos(), QStringList{u"/SefinNacional/nfse/"_s + kChaveAlheia});
    }
}

// ---- SilTecnologia's own interface ---------------------------------------------------

namespace {

// SilTecnologia's service on 127.0.0.1: one SOAP operation with an empty
// action, the signed NFS-e documents in CDATA; answers with the canned
// "return" of the case.
struct ServicoSilTecnologia
{
    vx::test::StandInServer servidor;
    QStringList falhas;
    QString documentos;
    QByteArray retorno;

    ServicoSilTecnologia()
    {
        servidor.setHandler([this](const vx::test::StandInRequest &r) {
            const QByteArray acao = r.header("SOAPAction");
            // An empty action may come as no value or as two quotes, and both mean the same to a
            // SOAP service.
            if (!(acao.isEmpty() || acao == "\"\""))
                falhas << u"ação: "_s + QString::fromLatin1(acao);
            QXmlStreamReader x(r.body);
            bool operacao = false;
            while (!x.atEnd()) {
                x.readNext();
                // The operation is looked for by its local name and namespace, so the prefix that
                // the component chooses is of no importance.
                if (x.isStartElement() && x.name() == u"NotaFiscalNacionalGerar" &&
                    x.namespaceUri() == TVIVoNFSeProviderSilTecnologiaAPIPropria::NameSpaceDoServico())
                    operacao = true;
                // The parser gives back the content of the element without its CDATA signs, which
                // is the document as the city would read it.
                if (x.isStartElement() && x.name() == u"xml")
                    documentos = x.readElementText();
            }
            if (!operacao)
                falhas << u"operação: "_s + QString::fromUtf8(r.body);
            // This is checked on the raw body because a parser returns the same text for a CDATA
            // section and for escaped text, and so could not tell them apart.
            if (!r.body.contains("<xml><![CDATA[<NFSe"))
                falhas << u"CDATA: "_s + QString::fromUtf8(r.body.left(400));
            return vx::test::StandInResponse::bytes(
                "text/xml; charset=utf-8",
                "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                "<ns2:NotaFiscalNacionalGerarResponse xmlns:ns2=\"http://ws.nfse.siltecnologia.com.br/\"><return>" +
                    retorno + "</return></ns2:NotaFiscalNacionalGerarResponse></soap:Body></soap:Envelope>");
        });
    }
};

struct EmissaoSilTecnologia : EmissaoPelaApi<ServicoSilTecnologia>
{
    // Two operations have a URL in the city row, the general sending one and the one that issues a
    // single note. The last argument leaves the general version untouched.
    EmissaoSilTecnologia()
        : EmissaoPelaApi(&TVIVoNFSeProviderSilTecnologiaAPIPropria::Registrar, u"SilTecnologia"_s, u"2.03"_s, u"/sil"_s,
                         true, 9990002, u"Cidade SilTecnologia"_s, {u"Recepcionar"_s, u"GerarNFSe"_s}, false)
    {
    }
    void nota(const QString &numero)
    {
        TNFSe n = notaNacional(nfse.Configuracoes().Geral().Emitente.CNPJ);
        n.IdentificacaoRps.Numero = numero;
        // The service takes the complete NFS-e and not a bare DPS, so the note needs the number,
        // the date and the issuer's data before it is added.
        emitida(n);
        nfse.NotasFiscais().New().NFSe() = n;
    }
};

} // namespace

// Sends twice on one component: first with an answer full of messages that are not errors, then
// with a true error. Between the two it checks the document that the service received.
TEST(SilTecnologiaAPIPropria, IssuesTheSignedNationalNFSeAndReadsItsMessages)
{
    EmissaoSilTecnologia e;
    ASSERT_NE(dynamic_cast<TVIVoNFSeProviderSilTecnologiaAPIPropria *>(e.nfse.Provider()), nullptr);
    e.api.retorno = "<dhRecebimento>2026-12-30T10:00:00</dhRecebimento><protocolo>SIL-9</protocolo>"
                        "<status>1</status><listaMensagens>"
                        "<mensagem><codigo>L000</codigo><mensagem>Recebida com ressalva.</mensagem></mensagem>"
                        "<mensagem><codigo>E10</codigo><mensagem></mensagem><correcao></correcao></mensagem>"
                        "</listaMensagens><ListaMensagemAlertaRetorno><mensagem><codigo>A1</codigo><mensagem>"
                        "</mensagem></mensagem></ListaMensagemAlertaRetorno>";
    e.nota(u"15"_s);
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
    // The answer has a message with the code E10 but neither text nor correction, and it must not
    // count as an error.
    EXPECT_TRUE(r.Erros.isEmpty()) << r.Erros.value(0).Codigo.toStdString() << r.Erros.value(0).Descricao.toStdString();
    EXPECT_TRUE(e.api.falhas.isEmpty()) << e.api.falhas.join(u'\n').toStdString();
    EXPECT_TRUE(r.Sucesso);
    EXPECT_EQ(r.Protocolo, u"SIL-9"_s) << r.ArquivoRetorno.toStdString();
    EXPECT_EQ(r.Situacao, u"1"_s);
    // The L000 message is an alert; a code without text is nothing, and so
    // is an alert list whose message is empty.
    ASSERT_EQ(r.Alertas.size(), 1);
    EXPECT_EQ(r.Alertas[0].Codigo, u"L000"_s);
    // What the city read is the signed NFS-e, valid under the national schema.
    const QByteArray doc = e.api.documentos.toUtf8();
    vx::test::writeArtifact(u"nfse"_s, u"siltecnologia-api-nfse.xml"_s, doc);
    // The document has to start with its root element: an XML declaration or a blank before it
    // would not fit the form this service is given.
    EXPECT_TRUE(doc.startsWith("<NFSe ")) << doc.left(200).constData();
    EXPECT_FALSE(doc.contains('\n'));
    EXPECT_EQ(vx::test::ValidarComXmllint(doc, schema(TVersaoNFSe::ve101, u"NFSe"_s)).toStdString(), "");
    EXPECT_EQ(vx::test::VerificarComXmlsec1(doc, {kNs + u":infNFSe"_s, kNs + u":infDPS"_s}).toStdString(), "");

    // An error message leaves the send without success.
    e.api.retorno = "<listaMensagens><codigo>E42</codigo><mensagem>Prestador sem permissão.</mensagem>"
                        "</listaMensagens>";
    // In this answer the code and the text stand directly in the list, without an inner element
    // around them, and they still have to be read as one error.
    e.nfse.Emitir(u"2"_s, TmodoEnvio::meUnitario, false);
    EXPECT_FALSE(e.nfse.WebService().Emite.Sucesso);
    // Only the error of this answer may be there, so the response of the first send must have been
    // cleared.
    EXPECT_EQ(vx::test::CodigosDe(e.nfse.WebService().Emite), QStringList{u"E42"_s});
}

// Tries the component without a note, with two notes and with an operation the system does not
// have. The three codes differ, and none of the calls may reach the server.
TEST(SilTecnologiaAPIPropria, ChecksBeforeSendingAndOffersIssuingOnly)
{
    EmissaoSilTecnologia e;
    // The list is still empty here, which is why this call has to come before the notes are added.
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    EXPECT_EQ(vx::test::CodigosDe(e.nfse.WebService().Emite), QStringList{u"X002"_s});
    e.nota(u"15"_s);
    e.nota(u"16"_s);
    // The issuing screen's unitary mode takes one note.
    e.nfse.Emitir(u"1"_s, TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse &r = e.nfse.WebService().Emite;
    ASSERT_EQ(vx::test::CodigosDe(r), QStringList{u"X003"_s});
    // The message names a limit of 1, while Pronim takes the same mode with up to 50, so the limit
    // belongs to the system and not to the mode.
    EXPECT_EQ(r.Erros[0].Descricao, u"Conjunto de DPS transmitidos (máximo de 1 DPS) excedido. Quantidade atual: 2"_s);
    e.nfse.ConsultarNFSePorChave(kChaveAlheia);
    EXPECT_EQ(vx::test::CodigosDe(e.nfse.WebService().ConsultaNFSe), QStringList{u"X001"_s});
    EXPECT_EQ(e.api.servidor.requestCount(), 0);
}

// The component builds the class each row names: the system's own where it
// has code of its own, a layout base where the row alone describes it.
TEST(SelecaoDosSistemas, TheComponentBuildsTheClassOfEachRow)
{
    RegistrarProvedoresProprios();
    TVIVoNFSeProviderPronimAPIPropria::Registrar();
    TVIVoNFSeProviderSilTecnologiaAPIPropria::Registrar();
    TVIVoNFSeProviderSimplISSAPIPropria::Registrar();
    TVIVoNFSeProviderTiplanAPIPropria::Registrar();
    using Teste = std::function<bool(TVIVoNFSeXProvider *)>;
    // The pointer argument carries nothing but its type: the lambda takes the class from it and
    // never looks at the value, so the null pointers in the table are fine.
    auto e = [](auto *tipo) -> Teste {
        using T = std::remove_pointer_t<decltype(tipo)>;
        return [](TVIVoNFSeXProvider *p) { return dynamic_cast<T *>(p) != nullptr; };
    };
    // dynamic_cast also accepts derived classes. Pronim 2.03 is therefore tested with the class of
    // 2.02, and Tiplan 1.00 with the ABRASF base; the exact class names are compared in the
    // selection test above.
    const struct
    {
        const char *sistema, *versao;
        bool apiPropria;
        Teste classe;
    } casos[] = {
        {"Pronim", "2.02", false, e((TVIVoNFSeProviderPronim202 *)nullptr)},
        {"Pronim", "2.03", false, e((TVIVoNFSeProviderPronim202 *)nullptr)},
        {"Pronim", "2.03", true, e((TVIVoNFSeProviderPronimAPIPropria *)nullptr)},
        {"SilTecnologia", "2.03", false, e((TVIVoNFSeProviderSilTecnologia203 *)nullptr)},
        {"SilTecnologia", "1.00", true, e((TVIVoNFSeProviderSilTecnologiaAPIPropria *)nullptr)},
        {"SimplISS", "1.00", false, e((TVIVoNFSeProviderSimplISS *)nullptr)},
        {"SimplISS", "2.03", false, e((TVIVoNFSeProviderSimplISS203 *)nullptr)},
        {"Tiplan", "2.03", false, e((TVIVoNFSeProviderTiplan203 *)nullptr)},
        {"Tiplan", "1.00", false, e((TVIVoNFSeProviderABRASFv1 *)nullptr)},
        {"Tiplan", "2.03", true, e((TVIVoNFSeProviderPadraoNacional *)nullptr)},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.sistema) + ' ' + k.versao + (k.apiPropria ? " APIPropria" : ""));
        // A new component is made for each row, because the city table and the provider belong to
        // it. No URL is given, as nothing is sent here.
        vx::dfe::TDFeSSL ssl;
        TVIVoNFSeX nfse{ssl};
        TConfiguracoesNFSe &cfg = nfse.Configuracoes();
        cfg.setRegistro(RegistroDeProvedores::Padrao());
        cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
            u"[9990006]\nNome=Cidade\nUF=SP\nProvedor=%1\nVersao=%2\n%3"_s.arg(
                QString::fromLatin1(k.sistema), QString::fromLatin1(k.versao),
                k.apiPropria ? u"Params=APIPropria:1\n"_s : QString())));
        nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile(); };
        cfg.Geral().setCodigoMunicipio(9990006);
        ASSERT_NE(nfse.Provider(), nullptr);
        // When the class is wrong, the message prints the one that was built; typeid on the
        // object, and not on the pointer, gives its real type.
        EXPECT_TRUE(k.classe(nfse.Provider())) << typeid(*nfse.Provider()).name();
    }
}

// The national special-regime codes, read both ways; the individual
// micro-entrepreneur has no code of its own, and code 9 reads as none.
TEST(SilTecnologiaAPIPropria, SpecialRegimeCodesAreTheNationalOnes)
{
    using R = TnfseRegimeEspecialTributacao;
    EmissaoSilTecnologia e;
    const TVIVoNFSeXProvider *p = e.nfse.Provider();
    ASSERT_NE(dynamic_cast<const TVIVoNFSeProviderSilTecnologiaAPIPropria *>(p), nullptr);
    // A regime without a national code gives an empty text and not a zero, so a caller can leave
    // the element out instead of declaring another regime.
    EXPECT_EQ(p->RegimeEspecialTributacaoToStr(R::retMicroempresarioIndividual), QString());
    EXPECT_EQ(p->RegimeEspecialTributacaoToStr(R::retSociedadeProfissionais), u"6"_s);
    EXPECT_EQ(p->RegimeEspecialTributacaoDescricao(R::retNotarioRegistrador), u"4 - Notário ou Registrador"_s);
    bool ok = true;
    EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, u"9"_s), R::retNenhum);
    EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, u"5"_s), R::retISSQNAutonomos);
    // The flag is looked at after the code 5 alone; for 9 the test settles the value returned and
    // says nothing of the flag.
    EXPECT_TRUE(ok);
}
