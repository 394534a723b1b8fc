/*
 * Lays out the event and disablement prints in memory and checks their bands, texts and fonts,
 * with no PDF written. Each fixture fills in one record, an event or a disablement, which the
 * tests adjust before calling montar; that builds a form from the present state and returns the
 * finished document. A document passed to montar adds the issuer, and for events the recipient,
 * while without one the event is identified by its key alone. The fixed clock makes the print
 * times comparable, and settings on danfe have to be made before the form is built.
 */
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/frlDANFeEventoRL.h"
#include "fiscal/nfe/danfe/frmNFeDAInutRL.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/NFeFixtures.h"

#include "core/report/TextMetrics.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using vx::dfe::TInfEventoCollectionItem;
using vx::dfe::TVIVoTipoEvento;
using vx::report::Document;

namespace {

// Model 55, series 1, number 1234, issued in January 2024.
const QString Chave = vx::dfe::GerarChaveAcesso(35, QDate(2024, 1, 20), u"11222333000181"_s, 1, 1234, 1, 7654321, 55);

class EventoImpresso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        danfe.SetRelogio(relogio);
        // The event knows its document only by this key; the filled nfe below plays a part only in
        // tests that pass it to montar.
        ev.InfEvento.chNFe = Chave;
        ev.InfEvento.tpAmb = TVIVoTipoAmbiente::taHomologacao;
        // As the message states it, on the São Paulo shop's clock.
        ev.InfEvento.dhEvento = QDateTime(QDate(2024, 1, 21), QTime(14, 5, 9), QTimeZone(-3 * 3600));
        ev.InfEvento.nSeqEvento = 1;
        ev.InfEvento.versaoEvento = u"1.00"_s;
        preencherNFe(nfe, 1234, 1);
    }
    // Builds a new form on each call, so a test may change ev or danfe and lay out again. The
    // document is returned by value and does not need the form any longer. A null doc means that
    // no document is at hand.
    Document montar(const TNFe *doc = nullptr)
    {
        TfrlDANFeEventoRLRetrato form(danfe, ev, doc);
        return form.Montar()->build();
    }

    RelogioFixo relogio;
    TVIVoNFeDANFeRL danfe;
    TInfEventoCollectionItem ev;
    TNFe nfe;
};

TEST_F(EventoImpresso, SemNotaIdentificaPelaChave)
{
    ev.InfEvento.tpEvento = TVIVoTipoEvento::teCancelamento;
    const Document doc = montar();
    ASSERT_EQ(doc.pageCount(), 1);
    const auto &p = doc.pages[0];
    // Without a document there is no band for issuer or recipient, but the justification band of a
    // cancellation is there even though no text was given for it.
    EXPECT_EQ(bandas(p), (QStringList{"rlbCabecalho", "rlbNFe", "rlbEvento", "rlbJustificativa", "rlbUsuario"}));
    // This and the next three values are cut out of the key: after state 35 come 2401 (printed
    // 01/24), the CNPJ, model 55, series 001 and number 000001234, printed in groups of three.
    EXPECT_EQ(textoDe(p, u"rllModeloNF"_s), u"55"_s);
    EXPECT_EQ(textoDe(p, u"rllSerieNF"_s), u"001"_s);
    EXPECT_EQ(textoDe(p, u"rllNumNF"_s), u"000.001.234"_s);
    EXPECT_EQ(textoDe(p, u"rllMesAnoEmissaoNF"_s), u"01/24"_s);
    EXPECT_EQ(textoDe(p, u"rllChaveNFe"_s), vx::dfe::FormatarChaveAcesso(Chave));
    EXPECT_EQ(controle(p, u"rlbCodigoBarras"_s)->kind, vx::report::DisplayItem::Kind::Bars);
    EXPECT_EQ(textoDe(p, u"rllOrgao"_s), u"35"_s) << "the state of the key";
    EXPECT_EQ(textoDe(p, u"rllAmbiente"_s), u"HOMOLOGAÇÃO - SEM VALOR FISCAL"_s);
    EXPECT_EQ(textoDe(p, u"rllDataHoraEvento"_s), u"21/01/2024 14:05:09"_s);
    // The code comes from the event type alone, as the test sets no code.
    EXPECT_EQ(textoDe(p, u"rllEvento"_s), u"110111"_s);
    EXPECT_EQ(textoDe(p, u"rllDescrEvento"_s), u"Cancelamento"_s);
    EXPECT_EQ(textoDe(p, u"rllStatusEvento"_s), QString()) << "hidden while cStat is 0";
    // A registration time that was never set prints as nothing.
    EXPECT_EQ(textoDe(p, u"rllDataHoraRegistro"_s), QString());
}

TEST_F(EventoImpresso, CancelamentoComJustificativaENota)
{
    ev.InfEvento.tpEvento = TVIVoTipoEvento::teCancelamento;
    ev.InfEvento.detEvento.xJust = u"Mercadoria devolvida antes da saída"_s;
    // A status other than 0 brings out the status line, which joins the number and the reason with
    // a dash.
    ev.RetInfEvento.cStat = 135;
    ev.RetInfEvento.xMotivo = u"Evento registrado e vinculado a NF-e"_s;
    ev.RetInfEvento.nProt = u"135240000999999"_s;
    ev.RetInfEvento.dhRegEvento = QDateTime(QDate(2024, 1, 21), QTime(14, 6, 0));
    const Document doc = montar(&nfe);
    const auto &p = doc.pages[0];
    // The document adds two bands, issuer and recipient, between the justification and the footer.
    EXPECT_EQ(bandas(p), (QStringList{"rlbCabecalho", "rlbNFe", "rlbEvento", "rlbJustificativa", "rlbEmitente",
                                      "rlbDestinatario", "rlbUsuario"}))
        << "no conditions of use, no correction";
    EXPECT_EQ(textoDe(p, u"rlmJustificativa"_s), u"Mercadoria devolvida antes da saída"_s);
    EXPECT_EQ(textoDe(p, u"rllStatusEvento"_s), u"135 - Evento registrado e vinculado a NF-e"_s);
    EXPECT_EQ(textoDe(p, u"rllDataHoraRegistro"_s), u"21/01/2024 14:06:00"_s);
    EXPECT_EQ(textoDe(p, u"rllEmitNome"_s), u"Mercearia São João Ltda"_s);
    EXPECT_EQ(textoDe(p, u"rllEmitCNPJ"_s), u"11.222.333/0001-81"_s);
    EXPECT_EQ(textoDe(p, u"rllEmitEndereco"_s), u"Avenida Paulista, 1578"_s);
    EXPECT_EQ(textoDe(p, u"rllEmitCEP"_s), u"01310-200"_s);
    EXPECT_EQ(textoDe(p, u"rllEmitFone"_s), u"(11)3251-5000"_s);
    // The mask follows the length of the number: these 11 digits are printed as a CPF, though the
    // control is named for the CNPJ, while the issuer's 14 get the CNPJ mask.
    EXPECT_EQ(textoDe(p, u"rllDestCNPJ"_s), u"123.456.789-09"_s);
    // Street, number and complement are joined into one text: a comma before the number and only a
    // space before the complement.
    EXPECT_EQ(textoDe(p, u"rllDestEndereco"_s), u"Rua das Flores, 12 Apto 31"_s);
}

TEST_F(EventoImpresso, CartaDeCorrecaoEmLinhas)
{
    ev.InfEvento.tpEvento = TVIVoTipoEvento::teCCe;
    ev.InfEvento.detEvento.descEvento = u"Carta de Correcao"_s;
    ev.InfEvento.detEvento.setXCondUso(QString());
    // No component is linked to the print in this fixture, and the bars must still become line
    // breaks.
    ev.InfEvento.detEvento.xCorrecao = u"Onde se lê Rua das Flores|leia-se Rua das Rosas|Peso bruto 12 kg"_s;
    const Document doc = montar(&nfe);
    const auto &p = doc.pages[0];
    const QStringList b = bandas(p);
    EXPECT_FALSE(b.contains(u"rlbJustificativa"_s));
    EXPECT_TRUE(b.contains(u"rlbCondUso"_s));
    EXPECT_EQ(b.indexOf(u"rlbCorrecao"_s), b.indexOf(u"rlbCondUso"_s) + 1) << "the summary follows on the same page";
    EXPECT_EQ(textoDe(p, u"rlmCorrecao"_s), u"Onde se lê Rua das Flores\nleia-se Rua das Rosas\nPeso bruto 12 kg"_s);
    EXPECT_EQ(textoDe(p, u"RLLabel21"_s), u"CONDIÇÕES DE USO"_s);
    EXPECT_EQ(textoDe(p, u"RLLabel6"_s), u"CORREÇÃO"_s);
    const QString cond = textoDe(p, u"rlmCondUso"_s);
    const QStringList linhas = cond.split(u'\n');
    // The conditions are wrapped to the width of the band, so the text is not compared whole. What
    // matters is that the first numbered condition opens a line of its own.
    EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const QString &l) { return l.startsWith(u"I - as variaveis"_s); }))
        << "the conditions start a new line before \"I - \":\n" << cond.toStdString();
    // The words before the list may fit on one line or be wrapped over several. The first half
    // covers the one-line case, the second a break that comes later in the text.
    EXPECT_TRUE(linhas.first().endsWith(u"relacionado com:"_s) || cond.contains(u"relacionado com:\nI - "_s));
    EXPECT_EQ(textoDe(p, u"rllTitulo"_s), u"Carta de Correcao"_s);
    EXPECT_EQ(textoDe(p, u"rllNomeEvento"_s), u"Carta de Correcao"_s);
}

// The long EPEC title has to appear both in the header and in the event band, and the band used
// for the conditions of use by the correction letter now describes the document.
TEST_F(EventoImpresso, EPECNoCabecalhoENaBandaDoEvento)
{
    ev.InfEvento.tpEvento = TVIVoTipoEvento::teEPECNFe;
    auto &d = ev.InfEvento.detEvento;
    d.dest.CNPJCPF = u"12345678909"_s;
    // Printed with two decimals, a comma and dots between the thousands: 1234567.8 becomes
    // 1.234.567,80.
    d.vNF = R("1234567.8");
    d.vICMS = R("222.22");
    const Document doc = montar();
    const auto &p = doc.pages[0];
    const QString titulo = u"EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC"_s;
    EXPECT_EQ(textoDe(p, u"rllTitulo"_s), titulo);
    EXPECT_EQ(textoDe(p, u"rllNomeEvento"_s), titulo);
    EXPECT_EQ(textoDe(p, u"RLLabel21"_s), u"DESCRIÇÃO"_s);
    // The labels are padded to 16 characters so that the colons line up, and the ST amount, never
    // set, prints as 0,00.
    EXPECT_EQ(textoDe(p, u"rlmCondUso"_s), u"Destinatário    : 12345678909\nValor da Nota   : 1.234.567,80\n"
                                           u"Valor do ICMS   : 222,22\nValor do ICMS ST: 0,00"_s);
    const QStringList b = bandas(p);
    EXPECT_FALSE(b.contains(u"rlbJustificativa"_s));
    EXPECT_FALSE(b.contains(u"rlbCorrecao"_s));
    // Looks through the whole page, so the heading may not turn up outside its band either.
    EXPECT_FALSE(doc.pages[0].texts().contains(u"CORREÇÃO"_s));
}

// One event is turned into four types in turn. Details given for an earlier type stay in ev, so
// each print must pick only the texts of its own type: the reason of the failed delivery, for
// instance, must not show in the cancellation that follows.
TEST_F(EventoImpresso, OutrosTiposPorSeusTextos)
{
    ev.InfEvento.tpEvento = TVIVoTipoEvento::teInsucessoEntregaNFe;
    ev.InfEvento.detEvento.xJustMotivo = u"Destinatário ausente"_s;
    Document doc = montar();
    EXPECT_TRUE(bandas(doc.pages[0]).contains(u"rlbCondUso"_s)) << "the band stays";
    EXPECT_TRUE(textosDaBanda(doc.pages[0], u"rlbCondUso"_s).isEmpty()) << "with none of its contents";
    EXPECT_EQ(textoDe(doc.pages[0], u"rlmJustificativa"_s), u"Destinatário ausente"_s);

    ev.InfEvento.tpEvento = TVIVoTipoEvento::teCancSubst;
    ev.InfEvento.detEvento.xJust = u"Substituída"_s;
    // The key of the replacing document goes on a line of its own below the justification.
    ev.InfEvento.detEvento.chNFeRef = Chave;
    doc = montar();
    EXPECT_EQ(textoDe(doc.pages[0], u"rlmJustificativa"_s), u"Substituída\n"_s + Chave);

    ev.InfEvento.tpEvento = TVIVoTipoEvento::teAtorInteressadoNFe;
    // These numbers are printed as bare digits, without the masks used in the issuer and recipient
    // bands.
    ev.InfEvento.detEvento.autXML = {{u"11222333000181"_s}, {u"12345678909"_s}};
    doc = montar();
    EXPECT_EQ(textoDe(doc.pages[0], u"RLLabel21"_s), u"ATOR"_s);
    EXPECT_EQ(textoDe(doc.pages[0], u"rlmCondUso"_s), u"CNPJ/CPF: 11222333000181\nCNPJ/CPF: 12345678909"_s);

    ev.InfEvento.tpEvento = TVIVoTipoEvento::teComprEntregaNFe;
    ev.InfEvento.detEvento.xNome = u"Maria"_s;
    ev.InfEvento.detEvento.nDoc = u"123"_s;
    // Printed in ISO form, 2024-01-25T09:30:00, while the event and registration times of the same
    // page use day/month/year.
    ev.InfEvento.detEvento.dhEntrega = QDateTime(QDate(2024, 1, 25), QTime(9, 30, 0));
    doc = montar();
    EXPECT_EQ(textoDe(doc.pages[0], u"rlmCondUso"_s),
              u"Destinatário: Maria\nData/Hora   : 2024-01-25T09:30:00\nNum. Doc.   : 123"_s);
    EXPECT_FALSE(bandas(doc.pages[0]).contains(u"rlbCorrecao"_s)) << "the correction belongs to the CC-e alone";
}

TEST_F(EventoImpresso, FontesERodape)
{
    ev.InfEvento.tpEvento = TVIVoTipoEvento::teCancelamento;
    Document doc = montar();
    EXPECT_DOUBLE_EQ(controle(doc.pages[0], u"rllEvento"_s)->font.pointSizeF(), 9);
    EXPECT_FALSE(controle(doc.pages[0], u"rllEvento"_s)->font.bold()) << "values bold only when asked";
    // With neither user nor system set, the footer band stays but its texts are empty; not even
    // the print time is shown.
    EXPECT_EQ(textoDe(doc.pages[0], u"rllUsuario"_s), QString());
    EXPECT_EQ(textoDe(doc.pages[0], u"rllSistema"_s), QString());
    danfe.Fonte.Nome = TNomeFonte::nfCourierNew;
    danfe.Fonte.Negrito = true;
    danfe.Usuario = u"caixa1"_s;
    danfe.Sistema = u"Vendrix - Loja Centro"_s;
    doc = montar();
    // Looked up again after the new layout: the pointer refers to an item inside doc, so one taken
    // before the assignment would no longer be valid.
    const auto *valor = controle(doc.pages[0], u"rllEvento"_s);
    // Courier New is set one point smaller than the default face, 8 instead of 9.
    EXPECT_DOUBLE_EQ(valor->font.pointSizeF(), 8);
    EXPECT_TRUE(valor->font.bold());
    // Compares the family really used for drawing, which stands in for the Courier New asked for.
    EXPECT_EQ(vx::report::resolvedFamily(valor->font), u"Liberation Mono"_s);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllUsuario"_s), u"DATA / HORA DA IMPRESSÃO: 17/03/2026 09:15:00 - caixa1"_s);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllSistema"_s), u"Vendrix - Loja Centro"_s);
}

// --- Disablement ---------------------------------------------------------------------------

class InutilizacaoImpressa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        danfe.SetRelogio(relogio);
        inut.ID = u"ID35261122233300018155001000000010000000015"_s;
        inut.tpAmb = TVIVoTipoAmbiente::taProducao;
        inut.cUF = 35;
        inut.ano = 26;
        inut.Modelo = 55;
        inut.Serie = 1;
        inut.nNFIni = 10;
        inut.nNFFin = 15;
        inut.cStat = 102;
        inut.xMotivo = u"Inutilização de número homologado"_s;
        inut.nProt = u"135260000555555"_s;
        inut.dhRecbto = QDateTime(QDate(2026, 3, 10), QTime(11, 0, 0));
        inut.xJust = u"Falha na numeração|números pulados pelo sistema"_s;
    }
    // Works like its counterpart for events: a new form on each call, with the document optional
    // and used for the issuer band.
    Document montar(const TNFe *nfe = nullptr)
    {
        TfrmNFeDAInutRLRetrato form(danfe, inut, nfe);
        return form.Montar()->build();
    }
    RelogioFixo relogio;
    TVIVoNFeDANFeRL danfe;
    TInutilizacaoDANFe inut;
};

TEST_F(InutilizacaoImpressa, FaixaStatusEJustificativa)
{
    const Document doc = montar();
    const auto &p = doc.pages[0];
    EXPECT_EQ(bandas(p), (QStringList{"rlb_01_Titulo", "rlb_03_Inutilizacao", "rlb_07_Rodape"}))
        << "no issuer band without a document";
    EXPECT_EQ(textoDe(p, u"rllNumeracao"_s), u"10 a 15"_s);
    EXPECT_EQ(textoDe(p, u"rllOrgao"_s), u"35"_s);
    EXPECT_EQ(textoDe(p, u"rllTipoAmbiente"_s), u"PRODUÇÃO"_s);
    EXPECT_EQ(textoDe(p, u"rllAno"_s), u"26"_s);
    // The event print pads the series to 001; this one leaves it as it is.
    EXPECT_EQ(textoDe(p, u"rllSerie"_s), u"1"_s) << "plain digits";
    EXPECT_EQ(textoDe(p, u"rllStatus"_s), u"102 - Inutilização de número homologado"_s);
    // The protocol and the time of receipt share one control, separated by a space.
    EXPECT_EQ(textoDe(p, u"rllProtocolo"_s), u"135260000555555 10/03/2026 11:00:00"_s);
    EXPECT_EQ(textoDe(p, u"rllJustificativa"_s), u"Falha na numeração\nnúmeros pulados pelo sistema"_s);
    EXPECT_EQ(textoDe(p, u"rllDataHoraImpressao"_s), u"DATA E HORA DA IMPRESSÃO: 17/03/2026 09:15:00"_s);
    EXPECT_EQ(textoDe(p, u"rllblSistema"_s), u"Vendrix"_s) << "the credit line";
}

TEST_F(InutilizacaoImpressa, RodapeComSistemaEUsuarioEEmitenteComNota)
{
    danfe.Usuario = u"gerente"_s;
    // A user alone takes the place of the credit line; once a system is set as well, the two are
    // joined with a dash.
    EXPECT_EQ(textoDe(montar().pages[0], u"rllblSistema"_s), u"gerente"_s);
    // The spaces at both ends must be trimmed before the user is added.
    danfe.Sistema = u"  Vendrix Loja  "_s;
    EXPECT_EQ(textoDe(montar().pages[0], u"rllblSistema"_s), u"Vendrix Loja - gerente"_s);
    TNFe nfe;
    preencherNFe(nfe, 12, 1);
    const Document doc = montar(&nfe);
    EXPECT_TRUE(bandas(doc.pages[0]).contains(u"rlb_02_Emitente"_s));
    EXPECT_EQ(textoDe(doc.pages[0], u"rllRazaoEmitente"_s), u"Mercearia São João Ltda"_s);
    EXPECT_EQ(textoDe(doc.pages[0], u"rllCNPJEmitente"_s), u"11.222.333/0001-81"_s);
    danfe.Fonte.Nome = TNomeFonte::nfCourierNew;
    // The document is a temporary that lasts to the end of this statement, so the pointer from
    // controle may be used here but not kept. With Courier New this value is 9 points, where the
    // event's value has 8.
    EXPECT_DOUBLE_EQ(controle(montar().pages[0], u"rllNumeracao"_s)->font.pointSizeF(), 9);
}

} // namespace
