// CTA: the RPS field table both ways, the five item groups, the security
// texts (recomputed by Python's hashlib from every request the stand-in
// received), the multipart upload, the checks before anything is written
// or sent, the reply faults, and the case folders of
// tests/fiscal/nfse/providers/data/cta/.
#include "fiscal/nfse/providers/CTA/ProvedorCTA.h"
#include "tests/fiscal/nfse/providers/CidadeDoSistema.h"
#include "tests/support/GoldenFolder.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;
using vx::test::TextoDoElemento;

namespace {

// Root of the case folders, which the list of parameters and RunsAgainstTheStandIn share.
const QString kRaizCTA = QStringLiteral(VX_NFSE_PROVIDERS_DATA) + u"/cta"_s;
// The key goes into the hashed text but must not appear in a request or a saved file. It is plain
// ASCII, so its bytes are the same in UTF-8 and in Windows-1252, and one search covers both.
const QString kChaveCTA = u"chave-de-acesso-CTA-0123456789"_s;

// Only for literals that are valid numbers, as the parse result is not checked.
Decimal dec(const char16_t *t) { return *Decimal::parse(QStringView(t)); }

// A city whose provider is CTA, with an access key and a fixed clock. It has two operations, the
// batch send and the cancellation, and a single path for both. Tests build a new one for each
// case, so nothing is left over from the case before.
struct CidadeCTA : vx::test::CidadeDoSistema
{
    // The base class runs first, since the key and the moment are stored in objects it sets up.
    // The issue date is part of the hashed text, so without a fixed moment the security text would
    // change on each run and pedido.xml could never match.
    CidadeCTA() : CidadeDoSistema(u"CTA"_s, 9990005, {u"Recepcionar"_s, u"CancelarNFSe"_s}, u"/wsnfse/"_s)
    {
        nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso(kChaveCTA);
        if (auto *p = provedor())
            p->Momento = QDateTime(QDate(2026, 12, 30), QTime(9, 5, 7));
    }
    // Null when the city row led to another class; TheCityRowGetsTheCTAClass is the test that
    // reports it.
    TVIVoNFSeProviderCTA200 *provedor() { return dynamic_cast<TVIVoNFSeProviderCTA200 *>(nfse.Provider()); }
    // Adds a note to the component's list and returns a reference into it, so later changes are
    // part of what is sent. Item number k has quantity k at 10.50, which gives every item its own
    // quantity and description and lets a test tell which were written. The service value stays at
    // 100 however many items are asked for, so it does not follow their total.
    TNFSe &nota(const QString &numero, int itens = 1)
    {
        TNFSe &n = nfse.NotasFiscais().New().NFSe();
        n.IdentificacaoRps.Numero = numero;
        n.IdentificacaoRps.Serie = u"A"_s;
        n.DataEmissaoRps = n.DataEmissao = QDateTime(QDate(2026, 12, 30), QTime(8, 30, 0));
        n.Competencia = n.DataEmissao;
        n.Servico.CodigoMunicipio = u"3550308"_s;
        n.Servico.MunicipioIncidencia = 3550308;
        n.Servico.ItemListaServico = u"1401"_s;
        n.Tomador.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
        n.Tomador.IdentificacaoTomador.CpfCnpj = u"12345678909"_s;
        n.Tomador.RazaoSocial = u"Cliente & Filhos <Ltda>"_s;
        n.Tomador.Endereco.Endereco = u"Rua A & B"_s;
        n.Tomador.Endereco.CodigoMunicipio = u"3550308"_s;
        n.Tomador.Endereco.UF = u"SP"_s;
        n.Tomador.Endereco.CodigoPais = 1058;
        // The hyphen is there on purpose: the round trip expects the digits alone to come back.
        n.Tomador.Endereco.CEP = u"01001-000"_s;
        for (int i = 0; i < itens; ++i) {
            auto &t = n.Servico.ItemServico.New();
            t.Descricao = u"Serviço %1"_s.arg(i + 1);
            t.Quantidade = Decimal::fromInt(i + 1);
            t.ValorUnitario = dec(u"10.50");
        }
        n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = n.Servico.Valores.ValorLiquidoNfse = dec(u"100");
        n.Servico.Valores.Aliquota = dec(u"2");
        n.Servico.Valores.ValorIss = dec(u"2");
        return n;
    }
    // Generates the RPS without sending it. On failure the test is marked but goes on, so the
    // caller can still print the text; the warnings are handed over only if asked for.
    QString rps(const TNFSe &n, QString *alertas = nullptr)
    {
        QString xml, a;
        EXPECT_TRUE(nfse.Provider()->GerarXml(n, xml, a));
        if (alertas)
            *alertas = a;
        return xml;
    }
};

// One part of a multipart body: its headers and its content.
struct Parte
{
    QByteArray cabecalhos, conteudo;
};
// Walks the body from one separator to the next and cuts each stretch at its first blank line into
// headers and content. A request without a boundary gives an empty list, and the caller's check on
// the number of parts reports it.
QList<Parte> partes(const vx::test::StandInRequest &r)
{
    QList<Parte> l;
    const QByteArray tipo = r.header("Content-Type");
    const QRegularExpression fr(u"boundary=\"?([^\";]+)\"?"_s);
    // The boundary may stand in quotes or not; the group captures it without them.
    const QString fronteira = fr.match(QString::fromLatin1(tipo)).captured(1);
    if (fronteira.isEmpty())
        return l;
    // In the body a separator is the boundary with two hyphens before it.
    const QByteArray sep = "--" + fronteira.toLatin1();
    const QList<QByteArray> blocos = r.body.split('\n').isEmpty() ? QList<QByteArray>() : QList<QByteArray>{r.body};
    qsizetype pos = r.body.indexOf(sep);
    while (pos >= 0) {
        qsizetype inicio = pos + sep.size();
        // Two more hyphens after the separator mark the end of the body, so no part follows.
        if (r.body.mid(inicio, 2) == "--")
            break;
        // Skips what is left of the separator's line; the headers start on the next one.
        inicio = r.body.indexOf('\n', inicio) + 1;
        // A part that no separator closes was cut short, and it is left out of the list.
        const qsizetype fim = r.body.indexOf(sep, inicio);
        if (fim < 0)
            break;
        QByteArray bloco = r.body.mid(inicio, fim - inicio);
        // The line break before a separator belongs to the separator. If it stayed, the content
        // would be two bytes longer than the file that was uploaded.
        if (bloco.endsWith("\r\n"))
            bloco.chop(2);
        // The four bytes are the line break that ends the last header plus the empty line; the
        // content starts right after them.
        const qsizetype vazio = bloco.indexOf("\r\n\r\n");
        l.append({bloco.left(vazio), bloco.mid(vazio + 4)});
        // The separator that closed this part also opens the next, so the search continues from it
        // and not from beyond it.
        pos = fim;
    }
    return l;
}

// Python's hashlib over a request: "ok" when its ChaveSeguranca is the
// digest of CNPJ + key + DataEmissao (Windows-1252) the layout asks for
// (Base64 of the lower-case hex SHA-256 for a send, of the raw SHA-1 for a
// cancellation), else what it found.
QString chaveConferidaPeloPython(const QByteArray &xml, const QString &chave)
{
    // A second implementation of the digest, so an error in the C++ one cannot confirm itself. The
    // file goes through standard input, which keeps its bytes as they were sent, and the key goes
    // as an argument. The root element decides the form: RpsNfse means a send, any other root a
    // cancellation. It needs python3 on the path.
    QProcess p;
    p.start(u"python3"_s,
            {u"-c"_s, u"import sys,hashlib,base64,xml.etree.ElementTree as ET\n"
                      u"r=ET.fromstring(sys.stdin.buffer.read())\n"
                      u"src=(r.find('Prestador/Cnpj').text+sys.argv[1]+r.find('Prestador/DataEmissao').text).encode('cp1252')\n"
                      u"if r.tag=='RpsNfse': e=base64.b64encode(hashlib.sha256(src).hexdigest().encode()).decode()\n"
                      u"else: e=base64.b64encode(hashlib.sha1(src).digest()).decode()\n"
                      u"g=r.find('ChaveSeguranca').text\n"
                      u"print('ok' if g==e else 'esperado %s, veio %s'%(e,g))\n"_s,
             chave});
    p.write(xml);
    // The script reads its input to the end, so it would wait until the time limit if the channel
    // stayed open.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // Whatever Python writes as an error is added to the answer, so a traceback appears in the
    // failed comparison with ok. If Python does not start, the answer is empty and the comparison
    // fails too.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QString::fromUtf8(p.readAllStandardError());
}

// Turns a [Caso] section into one batch send or one cancellation. The reference returned points
// into c, which must therefore outlive it. Notas and Itens count as 1 when left out; the other
// keys are passed on empty, and the refusal cases use that.
const TNFSeWebserviceResponse &executar(CidadeCTA &c, const vx::IniFile &caso)
{
    auto v = [&](const char16_t *k) { return caso.value(u"Caso"_s, QString::fromUtf16(k)); };
    const QString op = v(u"Operacao");
    auto &ws = c.nfse.WebService();
    if (op == u"emitir"_s) {
        const int notas = v(u"Notas").isEmpty() ? 1 : v(u"Notas").toInt();
        const int itens = v(u"Itens").isEmpty() ? 1 : v(u"Itens").toInt();
        // Numbers the notes from 1 and gives each the same count of items, so Notas=2 with Itens=7
        // makes two notes of seven items.
        for (int i = 0; i < notas; ++i)
            c.nota(QString::number(i + 1), itens);
        // Observacoes is a length and not a text: 190 puts 190 letters into the first note, so a
        // case can sit exactly on the limit or one past it.
        if (!v(u"Observacoes").isEmpty())
            c.nfse.NotasFiscais().Items(0).NFSe().OutrasInformacoes = QString(v(u"Observacoes").toInt(), u'o');
        // Changes only the first item of the first note; one bad quantity is enough to test the
        // refusal.
        if (!v(u"Quantidade").isEmpty())
            c.nfse.NotasFiscais().Items(0).NFSe().Servico.ItemServico.Items(0).Quantidade = *Decimal::parse(v(u"Quantidade"));
        c.nfse.Emitir(v(u"Lote"), TmodoEnvio::meLoteAssincrono, false);
        return ws.Emite;
    }
    if (op == u"cancelar"_s) {
        // Loads notes before the cancellation, so the component has a list to work with: 21,22
        // would load two. Empty pieces are skipped, so a case without the key adds none.
        for (const QString &n : v(u"NotasDaLista").split(u',', Qt::SkipEmptyParts))
            c.nota(n);
        TInfCancelamento p;
        p.NumeroNFSe = v(u"Numero");
        p.CodCancelamento = v(u"Codigo");
        p.MotCancelamento = v(u"Motivo");
        c.nfse.CancelarNFSe(p);
        return ws.CancelaNFSe;
    }
    // An unknown operation fails the test at once; the returned response is there only because the
    // function must return one.
    ADD_FAILURE() << "operação desconhecida: " << op.toStdString();
    return ws.Emite;
}

// Holds only the folder name of the case.
class CasosCTA : public ::testing::TestWithParam<QString>
{};

} // namespace

// The check the other tests lean on: if the row named another class, provedor() would be null and
// the constructor would have left the clock unset.
TEST(ProvedorCTA, TheCityRowGetsTheCTAClass)
{
    CidadeCTA c;
    ASSERT_NE(c.provedor(), nullptr);
    EXPECT_EQ(c.provedor()->ConfigGeral().Layout, TLayout::loProprio);
}

// Same CNPJ, key and date for both functions, so a difference can come only from the digest and
// its form. The two sizes tell the forms apart: SHA-256 has 32 bytes, which make 64 hex
// characters, and SHA-1 has 20. If the two were swapped, both size checks would fail.
TEST(ProvedorCTA, SecurityTextsDifferInDigestAndForm)
{
    const QString envio = TVIVoNFSeProviderCTA200::ChaveDoEnvio(u"11222333000181"_s, u"k"_s, u"2026-12-30T09:05:07"_s);
    const QString cancelamento =
        TVIVoNFSeProviderCTA200::ChaveDoCancelamento(u"11222333000181"_s, u"k"_s, u"2026-12-30T09:05:07"_s);
    EXPECT_NE(envio, cancelamento);
    // Base64 of 64 hex characters, and of 20 raw bytes.
    EXPECT_EQ(QByteArray::fromBase64(envio.toLatin1()).size(), 64);
    // Python's hexdigest is lower case, and upper-case digits would give a different Base64 text.
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{64}$"_s).match(QString::fromLatin1(QByteArray::fromBase64(envio.toLatin1()))).hasMatch());
    EXPECT_EQ(QByteArray::fromBase64(cancelamento.toLatin1()).size(), 20);
    // Every part of the date is below 10, so a missing leading zero would show.
    EXPECT_EQ(TVIVoNFSeProviderCTA200::Carimbo(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), u"2026-03-04T05:06:07"_s);
    // A file name keeps to its header whatever the batch number holds.
    EXPECT_EQ(TVIVoNFSeProviderCTA200::NomeDoArquivo(u"12\"; x=\r\n/../3"_s, u"env-lot"_s), u"12x..3-env-lot.xml"_s);
}

// Writing is not one to one: two types share the code 2, and a type with no code is written as
// empty text. Reading 2 therefore gives back only one of them, ttTribnoMunIsento, and
// ttTribforaMunImune does not survive a round trip.
TEST(ProvedorCTA, TaxationTypeCodes)
{
    CidadeCTA c;
    auto *p = c.provedor();
    ASSERT_NE(p, nullptr);
    using T = TTipoTributacaoRPS;
    const std::pair<T, QString> escrita[] = {
        {T::ttTribnoMun, u"0"_s},       {T::ttTribforaMun, u"1"_s},        {T::ttTribnoMunIsento, u"2"_s},
        {T::ttTribforaMunImune, u"2"_s}, {T::ttTribforaMunSuspensa, u"3"_s}, {T::ttSimplesNacional, u"4"_s},
        {T::ttRetidonoMun, u"5"_s},     {T::ttExpServicos, u""_s}};
    for (const auto &[t, s] : escrita)
        EXPECT_EQ(p->TipoTributacaoRPSToStr(t), s);
    bool ok = false;
    EXPECT_EQ(p->StrToTipoTributacaoRPS(ok, u"2"), T::ttTribnoMunIsento);
    EXPECT_TRUE(ok);
    // An unknown code still returns a valid type, ttTribnoMun, the same one the code 0 stands for.
    // Only ok tells the two apart, so a caller has to look at it.
    EXPECT_EQ(p->StrToTipoTributacaoRPS(ok, u"9"), T::ttTribnoMun);
    EXPECT_FALSE(ok);
}

// Writes a note with three items and most of its optional fields, then reads it into an empty note
// and compares. Where the layout keeps less than the note holds, the expected value is written out
// instead of being taken from n.
TEST(ProvedorCTA, TheRpsRoundTripsThroughItsFieldTable)
{
    CidadeCTA c;
    TNFSe &n = c.nota(u"21"_s, 3);
    // The five characters that need escaping in XML, placed in the name, the district and the
    // observations.
    const QString marcado = u"A & B <c> \"d\" 'e'"_s;
    n.Tomador.RazaoSocial = marcado;
    n.Tomador.Endereco.Bairro = marcado;
    n.Tomador.Contato.Telefone = u"11987654321"_s;
    n.Tomador.Contato.Email = u"a&b@c.com"_s;
    n.OutrasInformacoes = marcado;
    n.Servico.CodigoCnae = u"6201501"_s;
    // The leading zero is lost if the code is ever treated as a number on the way.
    n.Servico.CodigoTributacaoMunicipio = u"0107"_s;
    n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    n.Servico.Valores.AliquotaPis = dec(u"0.65");
    n.Servico.Valores.ValorIr = dec(u"1.5");
    n.TipoTributacaoRPS = TTipoTributacaoRPS::ttSimplesNacional;
    n.ConstrucaoCivil.CodigoObra = u"OB1234"_s;
    const QString xml = c.rps(n);
    vx::test::writeArtifact(u"nfse/cta"_s, u"rps-marcado.xml"_s, xml.toUtf8());
    EXPECT_EQ(vx::test::XmllintNoout(xml.toUtf8()), QString()) << xml.toStdString();
    // The layout keeps only month and year, and the item code gains a dot: 1401 is written as
    // 14.01.
    EXPECT_EQ(TextoDoElemento(xml, u"Competencia"_s), u"12-2026"_s);
    EXPECT_EQ(TextoDoElemento(xml, u"ItemListaServico"_s), u"14.01"_s);

    TNFSe lido;
    ASSERT_TRUE(vx::test::LerRpsDeVolta(*c.nfse.Provider(), xml, lido));
    EXPECT_EQ(lido.IdentificacaoRps.Numero, n.IdentificacaoRps.Numero);
    EXPECT_EQ(lido.DataEmissaoRps, n.DataEmissaoRps);
    // The day is not in the text, so it cannot be compared with the original date.
    EXPECT_EQ(lido.Competencia.date().month(), 12);
    EXPECT_EQ(lido.Servico.CodigoMunicipio, n.Servico.CodigoMunicipio);
    EXPECT_EQ(lido.Servico.MunicipioIncidencia, n.Servico.MunicipioIncidencia);
    EXPECT_EQ(lido.ConstrucaoCivil.CodigoObra, n.ConstrucaoCivil.CodigoObra);
    EXPECT_EQ(lido.TipoTributacaoRPS, n.TipoTributacaoRPS);
    EXPECT_EQ(lido.Servico.Valores.IssRetido, n.Servico.Valores.IssRetido);
    EXPECT_EQ(lido.Servico.ResponsavelRetencao, n.Servico.ResponsavelRetencao);
    EXPECT_EQ(lido.Servico.CodigoCnae, n.Servico.CodigoCnae);
    EXPECT_EQ(lido.Servico.CodigoTributacaoMunicipio, n.Servico.CodigoTributacaoMunicipio);
    EXPECT_EQ(lido.OutrasInformacoes, marcado);
    EXPECT_EQ(lido.Tomador.RazaoSocial, marcado);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.Tipo, n.Tomador.IdentificacaoTomador.Tipo);
    EXPECT_EQ(lido.Tomador.IdentificacaoTomador.CpfCnpj, n.Tomador.IdentificacaoTomador.CpfCnpj);
    EXPECT_EQ(lido.Tomador.Endereco.Bairro, marcado);
    EXPECT_EQ(lido.Tomador.Endereco.Endereco, n.Tomador.Endereco.Endereco);
    // Read back without the hyphen that nota() gave it.
    EXPECT_EQ(lido.Tomador.Endereco.CEP, u"01001000"_s);
    EXPECT_EQ(lido.Tomador.Endereco.CodigoPais, 1058);
    EXPECT_EQ(lido.Tomador.Contato.Telefone, n.Tomador.Contato.Telefone);
    EXPECT_EQ(lido.Tomador.Contato.Email, n.Tomador.Contato.Email);
    // Amounts compared through pointers to members. ValorDeducoes is left unset in this note, so
    // it also covers an amount at its default value.
    for (auto campo : {&TValores::ValorDeducoes, &TValores::BaseCalculo, &TValores::Aliquota, &TValores::ValorIss,
                       &TValores::ValorLiquidoNfse, &TValores::AliquotaPis, &TValores::ValorIr})
        EXPECT_EQ(lido.Servico.Valores.*campo, n.Servico.Valores.*campo);
    // The count is settled first because the loop reads all three positions.
    ASSERT_EQ(lido.Servico.ItemServico.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lido.Servico.ItemServico.Items(i).Descricao, n.Servico.ItemServico.Items(i).Descricao);
        EXPECT_EQ(lido.Servico.ItemServico.Items(i).Quantidade, n.Servico.ItemServico.Items(i).Quantidade);
        EXPECT_EQ(lido.Servico.ItemServico.Items(i).ValorUnitario, n.Servico.ItemServico.Items(i).ValorUnitario);
    }
}

// The text holds five groups whatever the note has: missing items leave empty groups, and items
// past the fifth are dropped with a warning. The generator still returns the text in that case; it
// is the send that refuses such a note, with X141.
TEST(ProvedorCTA, FiveItemGroupsAlways)
{
    struct Caso
    {
        int itens;
        QString total, terceiro;
        bool alerta;
    } casos[] = {
        {2, u"31.50"_s, u""_s, false},   // 1 x 10.50 + 2 x 10.50
        {5, u"157.50"_s, u"Serviço 3"_s, false},
        {7, u"157.50"_s, u"Serviço 3"_s, true}, // the two after the fifth are not written
    };
    // With seven items the full sum would be 28 x 10.50 = 294.00, but the expected total stays at
    // 157.50, the sum 15 x 10.50 of the five written. The total must match the groups in the file,
    // not the list in the note.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.itens);
        CidadeCTA c;
        QString alertas;
        const QString xml = c.rps(c.nota(u"1"_s, k.itens), &alertas);
        for (int g = 1; g <= 5; ++g)
            EXPECT_NE(TextoDoElemento(xml, u"Servico%1"_s.arg(g)), u"(ausente)"_s);
        EXPECT_EQ(TextoDoElemento(xml, u"Servico6"_s), u"(ausente)"_s);
        EXPECT_EQ(TextoDoElemento(xml, u"ValorTotalDosServicos"_s), k.total);
        EXPECT_FALSE(xml.contains(u"Serviço 6"_s));
        EXPECT_EQ(alertas.contains(u"Máximo 5"_s), k.alerta) << alertas.toStdString();
        // Reads quantity and description of the third group together. With two items the group is
        // there with quantity 0 and no description; with more, the quantity is 3, as nota()
        // numbers them.
        const QRegularExpression terceiro(u"<Servico3><QuantidadeDoItem>([^<]*)</QuantidadeDoItem><DescritivoDoItem>([^<]*)<"_s);
        const auto m = terceiro.match(xml);
        ASSERT_TRUE(m.hasMatch()) << xml.toStdString();
        EXPECT_EQ(m.captured(2), k.terceiro);
        EXPECT_EQ(m.captured(1), k.itens >= 3 ? u"3"_s : u"0"_s);
    }
}

// A note at the layout's limits (five items, 190 characters of
// observations) goes whole: the five groups carry every item and the total.
TEST(ProvedorCTA, ANoteAtTheLayoutsLimitsGoesWhole)
{
    // The near side of the two limits: the next test refuses six items and 191 characters, and
    // here five and 190 must pass. Both are needed to catch a limit that is off by one.
    CidadeCTA c;
    c.resposta = vx::test::StandInResponse::text(200, "<Informacoes><Nfse><NumeroNFSe>9</NumeroNFSe></Nfse></Informacoes>");
    const TNFSeWebserviceResponse &r =
        executar(c, vx::IniFile::fromText(u"[Caso]\nOperacao=emitir\nLote=1\nItens=5\nObservacoes=190\n"_s));
    // X141 and X142 are the codes for too many items and for observations that are too long.
    EXPECT_FALSE(vx::test::CodigosDe(r).contains(u"X141"_s));
    EXPECT_FALSE(vx::test::CodigosDe(r).contains(u"X142"_s));
    ASSERT_EQ(c.quantos(), 1);
    const QByteArray corpo = c.pedidos.first().body;
    // The last group proves that nothing was cut: the fifth item has quantity 5, and the total is
    // 15 x 10.50.
    EXPECT_TRUE(corpo.contains("<Servico5><QuantidadeDoItem>5</QuantidadeDoItem>")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("<ValorTotalDosServicos>157.50</ValorTotalDosServicos>")) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains("<Observacoes>" + QByteArray(190, 'o') + "</Observacoes>"));
}

TEST(ProvedorCTA, BadInputStopsBeforeAnythingIsWrittenOrSent)
{
    // Each row changes one thing in an input that would otherwise go out, so the code expected can
    // have no other cause. A cancellation code does not stand in for the missing reason. The rows
    // ending in true run without the access key.
    const vx::test::RecusaDoCaso casos[] = {
        {"quantidade com fração", u"Operacao=emitir\nLote=1\nQuantidade=2.5\n"_s, u"X140"_s},
        {"seis itens, um além dos cinco grupos", u"Operacao=emitir\nLote=1\nItens=6\n"_s, u"X141"_s},
        {"a segunda nota com sete itens", u"Operacao=emitir\nLote=1\nNotas=2\nItens=7\n"_s, u"X141"_s},
        {"observações com 191 caracteres", u"Operacao=emitir\nLote=1\nObservacoes=191\n"_s, u"X142"_s},
        {"lote sem chave de acesso", u"Operacao=emitir\nLote=1\n"_s, u"X124"_s, true},
        {"cancelamento sem número", u"Operacao=cancelar\nMotivo=m\n"_s, u"X108"_s},
        {"cancelamento sem motivo, com código", u"Operacao=cancelar\nNumero=9\nCodigo=1\n"_s, u"X110"_s},
        {"cancelamento sem chave de acesso", u"Operacao=cancelar\nNumero=9\nMotivo=m\n"_s, u"X124"_s, true},
    };
    // Blanks the key in a city the helper has built, for the rows marked true.
    vx::test::ConferirRecusasSemNadaGravado<CidadeCTA>(casos, executar, [](CidadeCTA &c) {
        c.nfse.Configuracoes().Geral().Emitente.setWSChaveAcesso({});
    });
}

TEST(ProvedorCTA, ReplyFaultsNeverReadAsSuccess)
{
    // Several of these arrive with status 200, and the HTML page is even well-formed XML, so
    // neither the status nor a successful parse may count as acceptance. The delay in the last row
    // has to exceed the client's wait for the row to mean anything.
    const vx::test::FalhaDaResposta casos[] = {
        {"vazia", vx::test::StandInResponse::text(200, "")},
        {"página HTML", vx::test::StandInResponse::bytes("text/html", "<html><body><p>Erro</p></body></html>")},
        {"HTTP 500", vx::test::StandInResponse::text(500, "Internal Server Error")},
        {"falha SOAP com 200",
         vx::test::StandInResponse::bytes(
             "text/xml", "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
                         "<faultcode>soap:Server</faultcode><faultstring>Falha</faultstring></soap:Fault></soap:Body></soap:Envelope>")},
        {"XML partido", vx::test::StandInResponse::text(200, "<Informacoes><Nfse></Informacoes>")},
        {"derrubada", vx::test::StandInResponse{.dropConnection = true}},
        {"sem resposta a tempo", vx::test::StandInResponse{.body = "<x/>", .delayMs = 30000}},
    };
    // The inputs are complete, so the operation reaches the network and the fault is what decides
    // the outcome.
    vx::test::ConferirFalhasDaResposta<CidadeCTA>({u"Operacao=emitir\nLote=1\n"_s, u"Operacao=cancelar\nNumero=9\nMotivo=m\n"_s},
                                                  casos, executar, {u"X999"_s, u"X201"_s, u"X203"_s});
}

TEST(ProvedorCTA, SavedFilesKeepTheAccessKeyOut)
{
    // Covers both operations, because each builds its file and its security text in its own way.
    for (const QString &operacao : {u"Operacao=emitir\nLote=1\n"_s, u"Operacao=cancelar\nNumero=9\nMotivo=m\n"_s}) {
        CidadeCTA c;
        // Has to be on before the operation runs, since the files are written during it.
        c.nfse.Configuracoes().Geral().Salvar = true;
        c.resposta = vx::test::StandInResponse::bytes("text/xml", "<Informacoes/>");
        executar(c, vx::IniFile::fromText(u"[Caso]\n"_s + operacao));
        ASSERT_EQ(c.quantos(), 1);
        EXPECT_FALSE(c.pedidos.first().body.contains(kChaveCTA.toUtf8())) << "only its digest goes";
        // Above zero means that files were in fact saved and searched.
        EXPECT_GT(c.conferirSalvosSem({kChaveCTA.toUtf8()}), 0);
    }
}

// Each case folder: caso.ini ([Caso] the operation, [Esperado] the outcome
// and the uploaded file's name), resposta.xml (the city's reply, any text)
// and pedido.xml (the uploaded file, its moment fixed by the test).
TEST_P(CasosCTA, RunsAgainstTheStandIn)
{
    // Runs the case, checks the response, then takes the upload apart. Most keys of [Esperado] are
    // optional, and a check runs only when its key is present.
    const QString pasta = kRaizCTA + u"/"_s + GetParam();
    const vx::IniFile caso = vx::test::CasoDaPasta(pasta);
    CidadeCTA c;
    c.resposta = vx::test::StandInResponse::bytes("text/xml; charset=utf-8", vx::test::readFile(pasta + u"/resposta.xml"_s));
    const TNFSeWebserviceResponse &r = executar(c, caso);
    const QString esperado = u"Esperado"_s;
    vx::test::ConferirSucessoEErros(r, caso);
    if (caso.contains(esperado, u"Descricao"_s) && !r.Erros.isEmpty())
        EXPECT_EQ(r.Erros.first().Descricao, caso.value(esperado, u"Descricao"_s));
    // Flattens the summaries into one line so that caso.ini can state them: the five fields are
    // joined by slashes, and the summaries by commas. Their order counts.
    if (caso.contains(esperado, u"Resumos"_s)) {
        QStringList l;
        for (const auto &s : r.Resumos)
            l << s.NumeroNota + u'/' + s.NumeroRps + u'/' + s.CodigoVerificacao + u'/' + s.Situacao + u'/' + s.DescSituacao;
        EXPECT_EQ(l.join(u','), caso.value(esperado, u"Resumos"_s));
    }
    if (caso.contains(esperado, u"Link"_s))
        EXPECT_EQ(r.Link, caso.value(esperado, u"Link"_s));
    // Names the notes that received an NFS-e, as RPS number, colon, note number: 1:77 would mean
    // that RPS 1 became note 77. Notes without the XML are left out, so a reply matched to the
    // wrong note shows.
    if (caso.contains(esperado, u"NotasComNfse"_s)) {
        QStringList com;
        for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
            if (!c.nfse.NotasFiscais().Items(i).XmlNfse().isEmpty())
                com << c.nfse.NotasFiscais().Items(i).NFSe().IdentificacaoRps.Numero + u':' +
                           c.nfse.NotasFiscais().Items(i).NFSe().Numero;
        EXPECT_EQ(com.join(u','), caso.value(esperado, u"NotasComNfse"_s));
    }
    if (!caso.contains(esperado, u"Arquivo"_s)) {
        EXPECT_EQ(c.quantos(), 0) << "a note the layout cannot carry does not go";
        return;
    }
    ASSERT_EQ(c.quantos(), 1);
    const vx::test::StandInRequest pedido = c.pedidos.first();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.path, "/wsnfse/");
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("multipart/form-data; boundary=")) << pedido.header("Content-Type").toStdString();
    const QList<Parte> ps = partes(pedido);
    // One file per request; the lines below read the first part and need it to exist.
    ASSERT_EQ(ps.size(), 1) << pedido.body.toStdString();
    const QString arquivo = caso.value(esperado, u"Arquivo"_s);
    const QString cabecalhos = QString::fromLatin1(ps.first().cabecalhos);
    // The field name and the file name are the same text, so the one argument fills both places.
    EXPECT_TRUE(cabecalhos.contains(u"Content-Disposition: form-data; name=\"%1\"; filename=\"%1\""_s.arg(arquivo)))
        << cabecalhos.toStdString();
    EXPECT_TRUE(cabecalhos.contains(u"Content-Type: text/xml; charset=Cp1252"_s)) << cabecalhos.toStdString();
    // Converted only so that the golden file can be kept in UTF-8. Latin-1 and Windows-1252 differ
    // in the bytes 0x80 to 0x9F, so a case text with a character from that range would not appear
    // as itself in pedido.xml.
    const QByteArray xml = QString::fromLatin1(ps.first().conteudo).toUtf8(); // the file in Windows-1252
    vx::test::writeArtifact(u"nfse/cta"_s, GetParam() + u"-"_s + arquivo, ps.first().conteudo);
    // The file as it went: its bytes are what its declaration names.
    EXPECT_EQ(vx::test::XmllintNoout(ps.first().conteudo), QString());
    // Works on the bytes as they were uploaded, not on the converted text: the script relies on
    // the encoding the file declares.
    EXPECT_EQ(chaveConferidaPeloPython(ps.first().conteudo, kChaveCTA), u"ok"_s);
    vx::test::compareWithGolden(pasta + u"/pedido.xml"_s, xml + "\n");
}

// The folders found under kRaizCTA become the tests, so a new case needs only its folder and
// files.
INSTANTIATE_TEST_SUITE_P(CTA, CasosCTA, ::testing::ValuesIn(vx::test::PastasDosCasos(kRaizCTA)), vx::test::NomeDoTesteDoCaso());
