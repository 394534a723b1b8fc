/*
 * Pins down the state of the web service responses and the reading of their request data from INI
 * text. One group fills a response, calls Clear and checks which fields return to defaults and
 * which survive, first on the base class and then on the operations derived from it. The other
 * group hands LerFromIni a text or a file path and compares the resulting fields, including
 * defaults for absent keys and the exceptions for unusable input. Objects are filled with
 * non-default values beforehand, since a fresh one would pass without Clear or LerFromIni doing
 * anything.
 */
#include "core/util/Error.h"
#include "fiscal/nfse/core/RespostasNFSe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Every field of the base a run writes, so a Clear can be seen working.
void sujar(TNFSeWebserviceResponse &r)
{
    r.Situacao = r.DescSituacao = r.NumeroLote = r.NumeroNota = r.SerieNota = u"x"_s;
    r.idNota = r.idRps = r.Link = r.Protocolo = r.NumeroRps = r.SerieRps = r.idEvento = u"x"_s;
    r.HtmlRetorno = r.EnvelopeEnvio = r.EnvelopeRetorno = r.ArquivoEnvio = r.ArquivoRetorno = u"x"_s;
    r.Sucesso = r.SucessoCanc = true;
    // Both moments are set to a valid date, although the base Clear resets only Data and leaves
    // DataCanc.
    r.Data = r.DataCanc = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    // Differs from teCancelamento, the value Clear restores, so the reset is visible.
    r.tpEvento = TtpEvento::teConfirmacaoTomador;
    r.nSeqEvento = 3;
    r.Status = 7;
    // These texts survive the base Clear, and the distinct value shows they were kept and not
    // rewritten.
    r.CodigoVerificacao = r.NumNotaSubstituidora = r.PathNome = u"guardado"_s;
    r.Erro(u"E1"_s, u"erro"_s);
    r.Alertas.append({u"A1"_s, u"alerta"_s, {}});
    r.Resumos.append(TNFSeResumoCollectionItem{});
}

} // namespace

// Covers the base Clear alone. Derived responses build on this split between emptied and kept
// fields, so moving a field from one side to the other affects them as well.
TEST(RespostasNFSe, BaseClearEmptiesTheRunAndKeepsWhatCallersCarry)
{
    TNFSeWebserviceResponse r;
    sujar(r);
    r.Clear();
    // Collects addresses so that one loop can check the text fields. A text field added to the
    // base has to be added here and in sujar to be covered.
    for (const QString *s : {&r.Situacao, &r.DescSituacao, &r.NumeroLote, &r.NumeroNota, &r.SerieNota, &r.idNota,
                             &r.idRps, &r.Link, &r.Protocolo, &r.NumeroRps, &r.SerieRps, &r.idEvento, &r.HtmlRetorno,
                             &r.EnvelopeEnvio, &r.EnvelopeRetorno, &r.ArquivoEnvio, &r.ArquivoRetorno})
        EXPECT_TRUE(s->isEmpty()) << s->toStdString();
    EXPECT_FALSE(r.Sucesso);
    EXPECT_FALSE(r.SucessoCanc);
    EXPECT_FALSE(r.Data.isValid());
    // The reset goes to teCancelamento, not to teNenhum, which is what the event query response
    // uses.
    EXPECT_EQ(r.tpEvento, TtpEvento::teCancelamento);
    EXPECT_EQ(r.nSeqEvento, 0);
    EXPECT_TRUE(r.Erros.isEmpty());
    EXPECT_TRUE(r.Alertas.isEmpty());
    EXPECT_TRUE(r.Resumos.isEmpty());
    // Kept from one run to the next.
    EXPECT_EQ(r.Status, 7);
    EXPECT_EQ(r.PathNome, u"guardado"_s);
    EXPECT_EQ(r.CodigoVerificacao, u"guardado"_s);
    EXPECT_EQ(r.NumNotaSubstituidora, u"guardado"_s);
    EXPECT_TRUE(r.DataCanc.isValid());
}

// Some operations do not return to their initial state when cleared, so the cases check
// construction and Clear separately where the two differ. A case creates its own response inside
// the lambda and shares nothing with the others.
TEST(RespostasNFSe, EachOperationStartsAndClearsToItsOwnDefaults)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> verificar;
    } casos[] = {
        {"consulta de NFS-e nova", [] {
             TNFSeConsultaNFSeResponse r;
             EXPECT_EQ(r.Metodo, TMetodo::tmConsultarNFSe);
             EXPECT_EQ(r.InfConsultaNFSe.tpConsulta, TtpConsulta::tcPorNumero);
             EXPECT_EQ(r.InfConsultaNFSe.Pagina, 1);
             EXPECT_EQ(r.InfConsultaNFSe.tpRetorno, TtpRetorno::trXml);
         }},
        {"consulta de NFS-e limpa", [] {
             TNFSeConsultaNFSeResponse r;
             // Method, page and query type are all moved off their defaults first, so the checks
             // after Clear prove a reset.
             r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
             r.InfConsultaNFSe.Pagina = 9;
             r.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorFaixa;
             r.Clear();
             EXPECT_EQ(r.Metodo, TMetodo::tmConsultarNFSe);
             EXPECT_EQ(r.InfConsultaNFSe.Pagina, 1);
             EXPECT_EQ(r.InfConsultaNFSe.tpConsulta, TtpConsulta::tcPorNumero);
         }},
        {"DF-e: NSU 0 ao nascer, -1 depois de limpar", [] {
             TNFSeConsultarDFeResponse r;
             // A new response holds 0 and a cleared one -1, so neither value alone identifies a
             // response that has not been used.
             EXPECT_EQ(r.NSU, 0);
             r.ChaveNFSe = u"k"_s;
             r.Clear();
             EXPECT_EQ(r.NSU, -1);
             EXPECT_TRUE(r.ChaveNFSe.isEmpty());
         }},
        {"emissão: modo automático ao nascer, lote assíncrono depois de limpar", [] {
             TNFSeEmiteResponse r;
             EXPECT_EQ(r.ModoEnvio, TmodoEnvio::meAutomatico);
             r.MaxRps = 50;
             r.CodigoVerificacao = r.NomeArq = u"x"_s;
             r.Clear();
             // Clearing does not bring back meAutomatico. Code that reuses a response and wants
             // the automatic mode has to set it again after Clear.
             EXPECT_EQ(r.ModoEnvio, TmodoEnvio::meLoteAssincrono);
             EXPECT_EQ(r.MaxRps, 0);
             // The base Clear keeps its CodigoVerificacao, so emptying it here is work done by the
             // emission's own Clear.
             EXPECT_TRUE(r.CodigoVerificacao.isEmpty());
             EXPECT_TRUE(r.NomeArq.isEmpty());
         }},
        {"consulta de evento: nenhum evento e sequência 0", [] {
             TNFSeConsultarEventoResponse r;
             r.nSeqEvento = 2;
             r.ChaveNFSe = u"k"_s;
             r.Clear();
             // The base Clear leaves teCancelamento in this field, so the derived one has to write
             // teNenhum after calling the base, not before.
             EXPECT_EQ(r.tpEvento, TtpEvento::teNenhum);
             EXPECT_EQ(r.nSeqEvento, 0);
             EXPECT_TRUE(r.ChaveNFSe.isEmpty());
         }},
        {"parâmetros do município: convênio e lista vazia", [] {
             TNFSeConsultarParamResponse r;
             r.Parametros << u"a"_s;
             r.CodigoMunicipio = 3550308;
             r.Clear();
             EXPECT_EQ(r.tpParamMunic, TParamMunic::pmConvenio);
             EXPECT_EQ(r.CodigoMunicipio, 0);
             EXPECT_TRUE(r.Parametros.isEmpty());
         }},
        {"evento: o pedido sobrevive à limpeza", [] {
             TNFSeEnviarEventoResponse r;
             // The event request lives inside the response and must outlast Clear, while the token
             // beside it is dropped.
             r.InfEvento.pedRegEvento.chNFSe = u"chave"_s;
             r.Token = u"t"_s;
             r.Clear();
             EXPECT_EQ(r.InfEvento.pedRegEvento.chNFSe, u"chave"_s);
             EXPECT_TRUE(r.Token.isEmpty());
         }},
        {"consulta por RPS: seus textos e a nota substituidora da base", [] {
             TNFSeConsultaNFSeporRpsResponse r;
             r.NumeroRps = r.CodigoVerificacao = r.CNPJCPFTomador = u"x"_s;
             // The qualified names reach the base's members. CodigoVerificacao exists twice in
             // this object, once in the derived class and once in the base, and the different
             // values "x" and "base" tell them apart.
             r.TNFSeWebserviceResponse::NumNotaSubstituidora = u"9"_s;
             r.TNFSeWebserviceResponse::CodigoVerificacao = u"base"_s;
             r.Cancelamento.Motivo = u"m"_s;
             r.InfConsultaNFSe.Pagina = 4;
             r.Clear();
             EXPECT_TRUE(r.NumeroRps.isEmpty());
             EXPECT_TRUE(r.CodigoVerificacao.isEmpty());
             EXPECT_TRUE(r.CNPJCPFTomador.isEmpty());
             // Emptied by this operation although the base Clear alone would keep it. The base's
             // CodigoVerificacao, checked next, is still kept.
             EXPECT_TRUE(r.TNFSeWebserviceResponse::NumNotaSubstituidora.isEmpty());
             EXPECT_EQ(r.TNFSeWebserviceResponse::CodigoVerificacao, u"base"_s);
             EXPECT_TRUE(r.Cancelamento.Motivo.isEmpty());
             EXPECT_EQ(r.InfConsultaNFSe.Pagina, 1);
         }},
        {"substituição: só a parte do cancelamento", [] {
             TNFSeSubstituiNFSeResponse r;
             // The substitution request and the number of the replaced note stay after Clear, and
             // only the cancellation data and its result are emptied.
             r.PedCanc = u"pedido"_s;
             r.NumNotaSubstituida = u"10"_s;
             r.InfCancelamento.NumeroNFSe = u"10"_s;
             r.RetCancelamento.Sucesso = u"S"_s;
             r.RetCancelamento.NotasCanceladas.append({u"10"_s, u"ab"_s, u"123"_s});
             r.Clear();
             EXPECT_EQ(r.PedCanc, u"pedido"_s);
             EXPECT_EQ(r.NumNotaSubstituida, u"10"_s);
             EXPECT_TRUE(r.InfCancelamento.NumeroNFSe.isEmpty());
             EXPECT_TRUE(r.RetCancelamento.Sucesso.isEmpty());
             EXPECT_TRUE(r.RetCancelamento.NotasCanceladas.isEmpty());
         }},
        {"link e DANFSe: seus métodos", [] {
             TNFSeConsultaLinkNFSeResponse l;
             l.InfConsultaLinkNFSe.NumeroRps = 5;
             l.Clear();
             EXPECT_EQ(l.Metodo, TMetodo::tmConsultarLinkNFSe);
             // The RPS number is numeric in this request, so its cleared state is 0 and not an
             // empty text.
             EXPECT_EQ(l.InfConsultaLinkNFSe.NumeroRps, 0);
             TNFSeObterDANFSEResponse d;
             d.ChaveNFSe = u"k"_s;
             d.Clear();
             EXPECT_EQ(d.Metodo, TMetodo::tmObterDANFSE);
             EXPECT_TRUE(d.ChaveNFSe.isEmpty());
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.verificar();
    }
}

// Calls Clear through base pointers on the responses held by TWebServices. The checks use only
// base fields, so they hold for an override whatever it adds: leftover errors or a true Sucesso
// mean it did not clear the base.
TEST(RespostasNFSe, EveryOverrideClearsTheBaseFirst)
{
    TWebServices ws;
    // The pointers refer to members of ws, which owns them. The list is written by hand, so a new
    // operation is covered only once it is added.
    TNFSeWebserviceResponse *todas[] = {&ws.Gerar, &ws.Emite, &ws.ConsultaSituacao, &ws.ConsultaLoteRps,
        &ws.ConsultaNFSeporRps, &ws.ConsultaNFSe, &ws.ConsultaLinkNFSe, &ws.CancelaNFSe, &ws.SubstituiNFSe,
        &ws.GerarToken, &ws.EnviarEvento, &ws.ConsultarEvento, &ws.ConsultarDFe, &ws.ConsultarParam,
        &ws.ConsultarSeqRps, &ws.ObterDANFSE};
    for (TNFSeWebserviceResponse *r : todas) {
        // Fills the base part only. Fields that belong to a derived response are covered by the
        // test above.
        sujar(*r);
        r->Clear();
        EXPECT_TRUE(r->Erros.isEmpty());
        EXPECT_TRUE(r->ArquivoRetorno.isEmpty());
        EXPECT_FALSE(r->Sucesso);
        // Status and PathNome belong to the kept group, so an override must not reset them either.
        EXPECT_EQ(r->Status, 7);
        EXPECT_EQ(r->PathNome, u"guardado"_s);
    }
}

// A cancellation counts only with a valid moment and a reason that is more than blanks: three
// spaces give the same answer as an empty text.
TEST(RespostasNFSe, CanceladaNeedsMomentAndReason)
{
    const QDateTime quando(QDate(2024, 5, 2), QTime(9, 30));
    struct Caso
    {
        QDateTime dataHora;
        const char16_t *motivo;
        bool cancelada;
    } casos[] = {
        {quando, u"Erro na emissão", true},
        {quando, u"   ", false},
        {quando, u"", false},
        {{}, u"Erro na emissão", false},
        {{}, u"", false},
    };
    for (const Caso &c : casos) {
        // Filled by position, so the moment must stay the first member and the reason the second.
        TNFSeCancelamento x{c.dataHora, QString::fromUtf16(c.motivo)};
        EXPECT_EQ(x.Cancelada(), c.cancelada) << QString::fromUtf16(c.motivo).toStdString();
    }
}

// Tested in both directions, writing by the accessor and reading the field, then the reverse. That
// shows one shared value and not two copies that could drift apart.
TEST(RespostasNFSe, XmlEnvioAndXmlRetornoAreTheFilesUnderOtherNames)
{
    TNFSeWebserviceResponse r;
    r.setXmlEnvio(u"<a/>"_s);
    EXPECT_EQ(r.ArquivoEnvio, u"<a/>"_s);
    r.ArquivoEnvio = u"<b/>"_s;
    EXPECT_EQ(r.XmlEnvio(), u"<b/>"_s);
    r.setXmlRetorno(u"<c/>"_s);
    EXPECT_EQ(r.ArquivoRetorno, u"<c/>"_s);
    r.ArquivoRetorno = u"<d/>"_s;
    EXPECT_EQ(r.XmlRetorno(), u"<d/>"_s);
}

// The argument is the INI text itself. Absent keys, and even an absent section, give defaults and
// still return true. Codes are translated, so tpConsulta=7 becomes tcPorChave and 3 becomes
// tcPorPeriodo; 9 is not in the list and falls back to tcPorNumero. Likewise "dois" is no number
// and the page becomes 1.
TEST(RespostasNFSe, ConsultaLerFromIniReplacesEveryField)
{
    struct Caso
    {
        const char *nome;
        QString ini;
        TtpConsulta tpConsulta;
        TtpRetorno tpRetorno;
        TtpPeriodo tpPeriodo;
        int pagina;
        // Dates are written day first: 15/01/2024 becomes 15 January 2024 at midnight. A
        // default-built value means no date is expected.
        QDateTime dataInicial;
        QString cnpjPrestador;
    } casos[] = {
        {"sem a seção", u"[Outra]\nx=1\n"_s, TtpConsulta::tcPorNumero, TtpRetorno::trXml, TtpPeriodo::tpEmissao, 1,
         {}, {}},
        {"por chave", u"[ConsultarNFSe]\ntpConsulta=7\n"_s, TtpConsulta::tcPorChave, TtpRetorno::trXml,
         TtpPeriodo::tpEmissao, 1, {}, {}},
        {"PDF em minúsculas", u"[ConsultarNFSe]\ntpRetorno=pdf\n"_s, TtpConsulta::tcPorNumero, TtpRetorno::trPDF,
         TtpPeriodo::tpEmissao, 1, {}, {}},
        {"código fora da lista", u"[ConsultarNFSe]\ntpConsulta=9\ntpPeriodo=2\n"_s, TtpConsulta::tcPorNumero,
         TtpRetorno::trXml, TtpPeriodo::tpCompetencia, 1, {}, {}},
        {"período e página",
         u"[ConsultarNFSe]\ntpConsulta=3\nDataInicial=15/01/2024\nDataFinal=0\nPagina=3\nCNPJPrestador=11222333000181\n"_s,
         TtpConsulta::tcPorPeriodo, TtpRetorno::trXml, TtpPeriodo::tpEmissao, 3,
         QDateTime(QDate(2024, 1, 15), QTime(0, 0)), u"11222333000181"_s},
        {"página que não é número", u"[ConsultarNFSe]\nPagina=dois\n"_s, TtpConsulta::tcPorNumero,
         TtpRetorno::trXml, TtpPeriodo::tpEmissao, 1, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TInfConsultaNFSe i;
        // What a previous query left must not survive a reading.
        i.Pagina = 8;
        i.tpRetorno = TtpRetorno::trPDF;
        i.CNPJPrestador = u"antigo"_s;
        i.DataFinal = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        EXPECT_TRUE(i.LerFromIni(c.ini));
        EXPECT_EQ(i.tpConsulta, c.tpConsulta);
        EXPECT_EQ(i.tpRetorno, c.tpRetorno);
        EXPECT_EQ(i.tpPeriodo, c.tpPeriodo);
        EXPECT_EQ(i.Pagina, c.pagina);
        EXPECT_EQ(i.DataInicial, c.dataInicial);
        // The same for all cases: the key is either absent or 0, and 0 reads as no date instead of
        // raising an error.
        EXPECT_FALSE(i.DataFinal.isValid());
        EXPECT_EQ(i.CNPJPrestador, c.cnpjPrestador);
    }
}

TEST(RespostasNFSe, OtherRequestsLerFromIni)
{
    TInfConsultaLinkNFSe link;
    // The link query defaults to page 0, unlike the NFS-e query, whose default is 1.
    link.Pagina = 5;
    ASSERT_TRUE(link.LerFromIni(u"[ConsultarLinkNFSe]\nNumeroRps=42\nSerieRps=A\nDtEmissao=02/05/2024 14:20:00\n"_s));
    EXPECT_EQ(link.Pagina, 0);
    EXPECT_EQ(link.NumeroRps, 42);
    EXPECT_EQ(link.SerieRps, u"A"_s);
    EXPECT_EQ(link.DtEmissao, QDateTime(QDate(2024, 5, 2), QTime(14, 20)));

    // Both notations are accepted: "1.234,56" gives 1234.56, with the dot as thousands separator,
    // while in "99.9" the dot is the decimal mark. Empty or non-numeric text gives 0.
    struct Valor
    {
        const char16_t *texto;
        double valor;
    } valores[] = {{u"12,50", 12.5}, {u"1.234,56", 1234.56}, {u"99.9", 99.9}, {u"", 0}, {u"abc", 0}};
    for (const Valor &v : valores) {
        TInfCancelamento c;
        // Preset to a value no case expects, so a result of 0 has to come from the reading.
        c.ValorNFSe = 7;
        c.CodMunicipio = 1;
        ASSERT_TRUE(c.LerFromIni(u"[CancelarNFSe]\nNumeroNFSe=123\nValorNFSe="_s + QString::fromUtf16(v.texto) +
                                 u"\nCodMunicipio=3550308\nNumeroRps=x\n"_s));
        EXPECT_DOUBLE_EQ(c.ValorNFSe, v.valor) << QString::fromUtf16(v.texto).toStdString();
        EXPECT_EQ(c.NumeroNFSe, u"123"_s);
        EXPECT_EQ(c.CodMunicipio, 3550308);
        // The text holds "x" here, and a number that cannot be read becomes 0 without an
        // exception.
        EXPECT_EQ(c.NumeroRps, 0);
    }

    TInfEvento e;
    // ID and nSeqEvento are not in the text below and must keep these values. For this request,
    // reading does not start by resetting the whole object.
    e.ID = u"PRE123"_s;
    e.nSeqEvento = 2;
    ASSERT_TRUE(e.LerFromIni(u"[Evento]\ntpAmb=2\ntpEvento=e105102\nchNFSe=355030\nxMotivo=Erro\n"_s));
    EXPECT_EQ(e.ID, u"PRE123"_s);
    EXPECT_EQ(e.nSeqEvento, 2);
    EXPECT_EQ(e.pedRegEvento.tpAmb, 2);
    EXPECT_EQ(e.pedRegEvento.tpEvento, TtpEvento::teCancelamentoSubstituicao);
    EXPECT_EQ(e.pedRegEvento.chNFSe, u"355030"_s);
    EXPECT_EQ(e.pedRegEvento.xMotivo, u"Erro"_s);
    TInfEvento semTipo;
    // Unlike ID above, the event type is replaced when its key is missing, and teCancelamento
    // takes its place.
    semTipo.pedRegEvento.tpEvento = TtpEvento::teConfirmacaoTomador;
    ASSERT_TRUE(semTipo.LerFromIni(u"[Evento]\ntpAmb=1\n"_s));
    EXPECT_EQ(semTipo.pedRegEvento.tpEvento, TtpEvento::teCancelamento);
}

// LerFromIni accepts a file path as well as INI text. Input that is neither ends in an exception
// with a message for the user, not in a false return.
TEST(RespostasNFSe, LerFromIniReadsAFileAndRefusesWhatIsNeither)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(u"consulta.ini"_s);
    {
        // The inner block closes the file, and so flushes it, before it is read back.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The byte E9 is "é" in Latin-1 and not valid UTF-8 on its own, so the check on RazaoInter
        // proves that such a file is decoded correctly. The lines end in CRLF, which must not leak
        // into the values.
        f.write("[ConsultarNFSe]\r\ntpConsulta=2\r\nNumeroIniNFSe=10\r\nRazaoInter=Jos\xe9 & Cia\r\n");
    }
    TInfConsultaNFSe i;
    ASSERT_TRUE(i.LerFromIni(arquivo));
    EXPECT_EQ(i.tpConsulta, TtpConsulta::tcPorFaixa);
    EXPECT_EQ(i.NumeroIniNFSe, u"10"_s);
    EXPECT_EQ(i.RazaoInter, u"José & Cia"_s);

    // Never created, so the path is well formed but leads to nothing.
    const QString falta = dir.filePath(u"nao-existe.ini"_s);
    // Keys without a section, as in "a=1" and "b=2", are refused just like plain words. The last
    // case is valid INI with an impossible date: it throws and names section, key and text,
    // whereas an unknown code or a bad page number falls back to a default.
    struct Caso
    {
        QString entrada;
        QString mensagem;
    } casos[] = {
        {u"bobagem"_s, u"String INI informada não é válida."_s},
        {u""_s, u"String INI informada não é válida."_s},
        {u"a=1\nb=2"_s, u"String INI informada não é válida."_s},
        {falta, u"Arquivo: %1 não encontrado."_s.arg(falta)},
        {u"[ConsultarNFSe]\nDataInicial=31/02/2024\n"_s, u"Data inválida em [ConsultarNFSe] DataInicial: \"31/02/2024\"."_s},
    };
    for (const Caso &c : casos) {
        TInfConsultaNFSe x;
        try {
            x.LerFromIni(c.entrada);
            // Reached only when nothing was thrown, so accepted input is reported as a failure
            // with its text.
            ADD_FAILURE() << "aceitou: " << c.entrada.toStdString();
        } catch (const vx::Error &e) {
            // The whole message is compared, so a change in wording has to be repeated in the
            // table.
            EXPECT_EQ(e.message(), c.mensagem);
        }
    }
}
