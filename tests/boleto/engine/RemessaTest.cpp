// The remittance frame: records in order, trailers that count what was
// written, the file's encoding and line ends, and nothing on disk unless
// every record was built.
#include "tests/boleto/BoletoDeTeste.h"

#include "boleto/engine/LayoutsDosBancos.h"
#include "boleto/mail/CorreioSmtpDeBoletos.h"
#include "core/util/Error.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::boleto;
using vx::test::MensagemDoErro;
using vx::test::runVazio;
using vx::test::RunDeTeste;

namespace {

// Fills every assignor field the remittance checks ask for, for Banco do Brasil tests as well as
// Bradesco ones. It overwrites whatever was there, so a different Convenio must be set after the
// call, and calling it again puts back a field that a test has cleared.
void cedenteBradesco(Boleto &b)
{
    Cedente &c = b.cedente();
    c.Nome = QStringLiteral("Mercado São João Ltda");
    c.setCNPJCPF(QStringLiteral("11222333000181"));
    c.setAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    c.setConta(QStringLiteral("54321"));
    c.ContaDigito = QStringLiteral("0");
    c.CodigoCedente = QStringLiteral("4567890");
    c.Convenio = QStringLiteral("4567890");
}

// Appends one complete title to the list and returns a reference to that listed title, so a change
// made through it before generation reaches the file. The values are chosen to exercise
// formatting: an accented name, a CPF and a CEP with punctuation, and amounts given as text.
Titulo &titulo(Boleto &b, const QString &documento, const QString &valor, const QString &nossoNumero)
{
    Titulo &t = b.CriarTituloNaLista();
    t.NumeroDocumento = documento;
    t.setCarteira(QStringLiteral("09"));
    t.setNossoNumero(nossoNumero);
    t.setVencimento(QDate(2025, 3, 10));
    t.DataDocumento = QDate(2025, 2, 10);
    // The parse result is dereferenced untested, so valor must be a literal that parses, with a
    // point before the decimals, such as "150.00".
    t.setValorDocumento(*Currency::parseInvariant(valor));
    t.sacado.pessoa = Pessoa::pFisica;
    t.sacado.NomeSacado = QStringLiteral("José da Conceição");
    t.sacado.CNPJCPF = QStringLiteral("529.982.247-25");
    t.sacado.Logradouro = QStringLiteral("Rua das Flores");
    t.sacado.Numero = QStringLiteral("10");
    t.sacado.Bairro = QStringLiteral("Centro");
    t.sacado.Cidade = QStringLiteral("Campinas");
    t.sacado.UF = QStringLiteral("SP");
    t.sacado.CEP = QStringLiteral("13010-100");
    return t;
}

// Splits a generated file into records for checks by column. The CRLF that ends the last record
// leaves one empty part, which is dropped: "A", CRLF, "B", CRLF gives 2 lines. Only one such part
// goes, so a stray blank line at the end would still show in the line counts.
QStringList linhas(const QByteArray &conteudo)
{
    // Latin-1 turns each byte into exactly one character, so an offset given to mid() is the
    // byte's position in the record, even after accented letters.
    QStringList l = QString::fromLatin1(conteudo).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Leaves the file for the checker, with the amounts of its titles.
void deixar(const QString &nome, const Boleto &b, const QByteArray &conteudo)
{
    // One entry for each title, in list order. The rounding to 2 decimals comes before the integer
    // division, so rounding and not truncation settles the last digit.
    QStringList valores;
    for (int i = 0; i < b.quantidadeDeTitulos(); ++i)
        valores.append(QString::number(b.titulo(i).ValorDocumento().roundedHalfEven(2).raw() / 100));
    vx::test::deixarRemessa(nome, conteudo, b, valores);
}

// Banco do Brasil, agreement of 7, one title of wallet 17.
RunDeTeste bancoDoBrasil240()
{
    RunDeTeste bb = runVazio(QStringLiteral("cobBancoDoBrasil"));
    bb.boleto->layoutRemessa = LayoutRemessa::c240;
    cedenteBradesco(*bb.boleto);
    // Has to follow cedenteBradesco, which sets the agreement to 4567890.
    bb.boleto->cedente().Convenio = QStringLiteral("1234567");
    Titulo &t = titulo(*bb.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    t.setCarteira(QStringLiteral("17"));
    t.setNossoNumero(QStringLiteral("2"));
    return bb;
}

// Returns a boleto with bank, layout and assignor set but no titles. Generating from it as it
// stands fails with the empty-list error, so each test adds its own.
RunDeTeste bradesco(LayoutRemessa layout)
{
    RunDeTeste run = runVazio(QStringLiteral("cobBradesco"));
    run.boleto->layoutRemessa = layout;
    cedenteBradesco(*run.boleto);
    return run;
}

} // namespace

// Checks the trailers against the lines actually produced, using two titles that give different
// numbers of segments, so a trailer that assumed a fixed number for each title would fail.
TEST(Remessa, TrailersContamOsRegistrosEOsValoresEscritos)
{
    RunDeTeste run = bradesco(LayoutRemessa::c240);
    titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    Titulo &multa = titulo(*run.boleto, QStringLiteral("1002"), QStringLiteral("0.01"), QStringLiteral("3"));
    // The fine is what gives this title an R segment. With none, both titles would write P and Q
    // only and the file would have 8 lines.
    multa.PercentualMulta = 2;
    const auto arquivo = run.boleto->GerarRemessaStream(7);
    deixar(QStringLiteral("frame-bradesco-240-dois-titulos"), *run.boleto, arquivo.conteudo);
    const QStringList l = linhas(arquivo.conteudo);
    // Header, lot header, P Q, P Q R, lot trailer, file trailer.
    ASSERT_EQ(l.size(), 9);
    // Offsets are zero-based, so mid(17, 6) reads columns 18 to 23. The lot trailer counts itself
    // and the lot header but not the two file records: 5 + 2 = 7.
    EXPECT_EQ(l[7].mid(17, 6), QStringLiteral("000007")) << "5 segments + lot header and trailer";
    EXPECT_EQ(l[7].mid(23, 6), QStringLiteral("000002")) << "titles";
    // 150.00 + 0.01 = 150.01, written in cents without a separator: 15001, padded with zeros to 17
    // digits.
    EXPECT_EQ(l[7].mid(29, 17), QStringLiteral("00000000000015001")) << "the amounts written";
    // The file trailer counts all 9 lines, its own included.
    EXPECT_EQ(l[8].mid(23, 6), QStringLiteral("000009"));
    for (int i = 2; i <= 6; ++i)
        EXPECT_EQ(l[i].mid(8, 5).toInt(), i - 1) << "segments numbered in the lot";
    // A second run starts its counts again.
    const QStringList outra = linhas(run.boleto->GerarRemessaStream(8).conteudo);
    EXPECT_EQ(outra[7].mid(17, 6), QStringLiteral("000007"));
}

// Checks raw bytes and not decoded text, since a decoded string would hide the encoding, a byte
// order mark or a bare line feed.
TEST(Remessa, ArquivoEmWindows1252ComCrLfSemBom)
{
    for (bool semAcentos : {false, true}) {
        RunDeTeste run = bradesco(LayoutRemessa::c400);
        run.boleto->RemoveAcentosArqRemessa = semAcentos;
        titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
        const QByteArray c = run.boleto->GerarRemessaStream(1).conteudo;
        deixar(semAcentos ? QStringLiteral("frame-bradesco-400-sem-acentos") : QStringLiteral("frame-bradesco-400-cp1252"),
               *run.boleto, c);
        // These three bytes are the UTF-8 byte order mark.
        EXPECT_FALSE(c.startsWith("\xEF\xBB\xBF"));
        EXPECT_TRUE(c.endsWith("\r\n"));
        // One title in CNAB 400 gives three records here: header, title and trailer, each closed
        // by a CRLF.
        EXPECT_EQ(c.count("\r\n"), 3);
        // Each CRLF contains one line feed, so equal counts prove that no line feed stands without
        // its carriage return.
        EXPECT_EQ(c.count('\n'), 3);
        // Upper-cased record: "JOSÉ DA CONCEIÇÃO" keeps its accented letters as single bytes.
        if (semAcentos)
            EXPECT_TRUE(c.contains("JOSE DA CONCEICAO")) << c.constData();
        else
            EXPECT_TRUE(c.contains("JOS\xE9 DA CONCEI\xE7\xE3O")) << "only a to z are upper-cased";
    }
}

// A character the file can't hold must stop the generation, not be replaced or dropped, and the
// error must lead the user to the title and field. Each value is tried with and without accent
// removal, so that removal can't let it through.
TEST(Remessa, CaractereQueOArquivoNaoAceitaParaTudoNomeandoTituloECampo)
{
    struct Caso
    {
        const char *nome;
        QString valor;
    };
    // The first value starts with a letter that Windows-1252 lacks. The other two use characters
    // that the encoding does have, but a line break inside a name would split the fixed-width
    // record in two, and a tab is refused as well.
    for (const Caso &c : {Caso{"fora_do_cp1252", QStringLiteral("Łukasz")}, Caso{"quebra_de_linha", QStringLiteral("Ana\r\nMaria")},
                          Caso{"tabulacao", QStringLiteral("Ana\tMaria")}}) {
        for (bool semAcentos : {false, true}) {
            RunDeTeste run = bradesco(LayoutRemessa::c240);
            run.boleto->RemoveAcentosArqRemessa = semAcentos;
            titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2")).sacado.NomeSacado = c.valor;
            // MensagemDoErro runs the call and hands back the error's text, which is empty when
            // the call succeeds. The contains() checks therefore also fail if no error is raised.
            const QString erro = MensagemDoErro([&] { run.boleto->GerarRemessaStream(1); });
            EXPECT_TRUE(erro.contains(QStringLiteral("nome_sacado"))) << c.nome << erro.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral("documento 1001"))) << c.nome << erro.toStdString();
        }
    }
}

// A number too long for its field must raise an error instead of being cut, since a cut number
// would still look valid in the record. The field comes from a title in the first half and from
// the call's own argument in the second.
TEST(Remessa, NumeroQueNaoCabeParaARemessaSemArquivo)
{
    // The remittance folder lies under this home path, so the folder listing below sees only what
    // this test wrote.
    vx::test::ScopedHome home;
    RunDeTeste run = bradesco(LayoutRemessa::c240);
    run.boleto->NomeArqRemessa = QStringLiteral("transborda.rem");
    // This CEP has 9 digits, one more than a Brazilian postal code.
    titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2")).sacado.CEP =
        QStringLiteral("130101000");
    const QString erro = MensagemDoErro([&] { run.boleto->GerarRemessa(1); });
    EXPECT_TRUE(erro.contains(QStringLiteral("cep_sacado"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("documento 1001"))) << erro.toStdString();
    // Uses the name set in NomeArqRemessa, while the listing that follows also catches a partial
    // file left under some other name.
    EXPECT_FALSE(QFile::exists(run.boleto->pastaDeRemessa() + QStringLiteral("/transborda.rem")));
    EXPECT_TRUE(QDir(run.boleto->pastaDeRemessa()).entryList(QDir::Files).isEmpty()) << "no temporary file left";
    // The file number too: 7 digits in the CNAB 400 header.
    RunDeTeste outro = bradesco(LayoutRemessa::c400);
    titulo(*outro.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    // 87654321 has 8 digits and the field takes 7. There is no title at fault here, so only the
    // field's name is looked for.
    EXPECT_TRUE(MensagemDoErro([&] { outro.boleto->GerarRemessaStream(87654321); }).contains(QStringLiteral("numero_remessa")));
}

// With a fixed NomeArqRemessa the second remittance aims at the file of the first. It must fail
// and leave that file's bytes as they were.
TEST(Remessa, UmaRemessaNuncaSubstituiOutra)
{
    vx::test::ScopedHome home;
    RunDeTeste run = bradesco(LayoutRemessa::c400);
    run.boleto->NomeArqRemessa = QStringLiteral("CB100201.REM");
    titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    const QString nome = run.boleto->GerarRemessa(1);
    EXPECT_EQ(nome, run.boleto->pastaDeRemessa() + QStringLiteral("/CB100201.REM"));
    EXPECT_TRUE(nome.startsWith(home.path()));
    // Read before the second attempt, as the reference for the comparison at the end.
    const QByteArray primeiro = vx::test::readFile(nome);
    // The extra title makes the second remittance differ from the first, so an overwrite could not
    // pass unnoticed as identical content.
    titulo(*run.boleto, QStringLiteral("1002"), QStringLiteral("20.00"), QStringLiteral("3"));
    EXPECT_TRUE(MensagemDoErro([&] { run.boleto->GerarRemessa(2); }).contains(QStringLiteral("nunca substitui")));
    EXPECT_EQ(vx::test::readFile(nome), primeiro);
}

// With no name given, the file is named cb, day, month and a two-digit sequence. The sequence ends
// at 99, so the next file of the same day is an error and neither wraps round nor grows a digit.
TEST(Remessa, CemArquivosNoDiaEUmErroNuncaUmNomeRepetido)
{
    vx::test::ScopedHome home;
    RunDeTeste run = bradesco(LayoutRemessa::c400);
    titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    const QString primeiro = run.boleto->GerarRemessa(1);
    EXPECT_EQ(QFileInfo(primeiro).fileName(), QStringLiteral("cb100201.rem")) << "today is 10 Feb";
    deixar(QStringLiteral("frame-gravado-cb100201"), *run.boleto, vx::test::readFile(primeiro));
    // The number is padded to two digits: 7 gives cb100207.rem. Each call must find the files
    // already in the folder and take the next number, so the calls have to run in this order.
    for (int i = 2; i <= 99; ++i)
        EXPECT_EQ(QFileInfo(run.boleto->GerarRemessa(i)).fileName(),
                  QStringLiteral("cb1002%1.rem").arg(i, 2, 10, QLatin1Char('0')));
    const QString erro = MensagemDoErro([&] { run.boleto->GerarRemessa(100); });
    EXPECT_TRUE(erro.contains(QStringLiteral("99 arquivos"))) << erro.toStdString();
    // Still 99 after the refused call: the hundredth neither added a file nor removed one.
    EXPECT_EQ(QDir(run.boleto->pastaDeRemessa()).entryList(QDir::Files).size(), 99);
}

// Writing a record needs converted values, such as codes, upper case and text without accents.
// These conversions must stay in the record, or a second generation or a printed boleto would
// start from altered titles.
TEST(Remessa, OsTitulosFicamComoOChamadorDeu)
{
    RunDeTeste bb = bancoDoBrasil240();
    // Refers to the title inside the list, so the checks after the generation see any change made
    // to it there.
    Titulo &t = bb.boleto->titulo(0);
    const QStringList l = linhas(bb.boleto->GerarRemessaStream(1).conteudo);
    EXPECT_EQ(l[2].mid(106, 2), QStringLiteral("02")) << "species written as its code";
    EXPECT_EQ(l[2].mid(117, 1), QStringLiteral("3")) << "mora code given for the record";
    EXPECT_EQ(t.EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(t.CodigoMora(), QString());

    RunDeTeste brad = bradesco(LayoutRemessa::c400);
    Titulo &m = titulo(*brad.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    // Two messages, because the second is the one that opens the type 2 record, as the next checks
    // show.
    m.Mensagem = QStringList{QStringLiteral("Não receber após 30 dias"), QStringLiteral("Após o vencimento, multa")};
    const QStringList l4 = linhas(brad.boleto->GerarRemessaStream(1).conteudo);
    EXPECT_EQ(l4[2].left(1), QStringLiteral("2"));
    // These 24 characters start right after the record type and hold Mensagem[1] in upper case
    // without its accent. The title keeps the text as it was given.
    EXPECT_EQ(l4[2].mid(1, 24), QStringLiteral("APOS O VENCIMENTO, MULTA"));
    EXPECT_EQ(m.Mensagem.value(1), QStringLiteral("Após o vencimento, multa"));
}

// Walks through the checks that run before anything is written: an empty list, each required
// assignor field, then the output folder. The messages are compared whole, so a change of wording
// fails here.
TEST(Remessa, VerificacoesAntesDeEscrever)
{
    vx::test::ScopedHome home;
    RunDeTeste run = bradesco(LayoutRemessa::c400);
    EXPECT_EQ(MensagemDoErro([&] { run.boleto->GerarRemessa(1); }), QStringLiteral("Lista de Boletos está vazia"));
    titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    struct Caso
    {
        // Clears one field of an otherwise complete assignor.
        std::function<void(Cedente &)> tira;
        const char *erro;
    };
    for (const Caso &c : {Caso{[](Cedente &x) { x.Nome.clear(); }, "Nome do cedente não informado"},
                          Caso{[](Cedente &x) { x.setConta(QString()); }, "Conta não informada"},
                          Caso{[](Cedente &x) { x.ContaDigito.clear(); }, "Dígito da conta não informado"},
                          Caso{[](Cedente &x) { x.setAgencia(QString()); }, "Agência não informada"},
                          Caso{[](Cedente &x) { x.AgenciaDigito.clear(); }, "Dígito da agência não informado"}}) {
        // Restores what the previous case cleared. Without this the fields would go missing one
        // after another, and a case could receive the message of an earlier one.
        cedenteBradesco(*run.boleto);
        c.tira(run.boleto->cedente());
        EXPECT_EQ(MensagemDoErro([&] { run.boleto->GerarRemessa(1); }), QString::fromUtf8(c.erro));
    }
    cedenteBradesco(*run.boleto);
    // A regular file where a folder is expected, so the path exists and still can't serve as the
    // remittance folder.
    QFile ocupado(home.path() + QStringLiteral("/ocupado"));
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    run.boleto->DirArqRemessa = ocupado.fileName();
    EXPECT_EQ(MensagemDoErro([&] { run.boleto->GerarRemessa(1); }), QStringLiteral("Diretório inválido:\r\n") + ocupado.fileName());
}

// A rule of the bank itself refuses the title, after the general checks have passed. The error
// must carry the bank's own text together with the document number, and the folder must stay
// empty.
TEST(Remessa, RecusaDoBancoNomeiaOTituloENaoGravaNada)
{
    vx::test::ScopedHome home;
    RunDeTeste run = runVazio(QStringLiteral("cobBancoDoBrasil"));
    cedenteBradesco(*run.boleto);
    run.boleto->cedente().Convenio = QStringLiteral("123456");
    Titulo &t = titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    t.setCarteira(QStringLiteral("17"));
    // Two equal instructions are what triggers the refusal.
    t.Instrucao1 = QStringLiteral("10");
    t.Instrucao2 = QStringLiteral("10");
    const QString erro = MensagemDoErro([&] { run.boleto->GerarRemessa(1); });
    EXPECT_TRUE(erro.contains(QStringLiteral("A Instrução1 não pode ser igual a Instrução2."))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("documento 1001"))) << erro.toStdString();
    EXPECT_TRUE(QDir(run.boleto->pastaDeRemessa()).entryList(QDir::Files).isEmpty());
}

namespace {

// Stands in for the printing component. It produces no file and only returns a fixed path, which
// is enough to follow that path into the attachments of an e-mail.
class ImpressaoFalsa : public ImpressaoDeBoletos
{
public:
    // Counts GerarPDF calls, so a test can prove that a refusal came before the component was
    // reached.
    int pdfs = 0;
    bool layoutCarne() const override { return false; }
    void Imprimir(const Boleto &) override {}
    QString GerarPDF(const Boleto &) override { ++pdfs; return NomeArquivo(); }
    QString GerarHTML(const Boleto &) override { return NomeArquivo(); }
    QString NomeArquivo() const override { return QStringLiteral("/tmp/boletos_1.pdf"); }
    int IndiceImprimirIndividual() const override { return -1; }
    QString NomeDoPdfIndividual(int) const override { return {}; }
};

// Keeps each message in memory instead of sending it, so the tests can read exactly what
// EnviarEmail built.
class CorreioFalso : public CorreioDeBoletos
{
public:
    // In order of sending; the last entry belongs to the latest EnviarEmail call.
    QList<MensagemDeBoletos> enviadas;
    bool enviaHtml() const override { return true; }
    void enviar(const MensagemDeBoletos &m) override { enviadas.append(m); }
};

} // namespace

// Checks how one line of recipients becomes a list, and that the message carries the text, the
// blind copies and the PDF. A boleto without a mail component is refused first, even though it has
// a title and an address.
TEST(Email, DestinatariosSemPartesVaziasEOPdfAnexado)
{
    RunDeTeste run = bradesco(LayoutRemessa::c400);
    titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    EXPECT_EQ(MensagemDoErro([&] { run.boleto->EnviarEmail(QStringLiteral("a@b.com"), {}, {}, {}, {}, true, {}); }),
              QStringLiteral("Componente VIVoMail não associado"));
    CorreioFalso correio;
    ImpressaoFalsa impressao;
    // The boleto is given the addresses of these local objects, so what it does to them can be
    // read here afterwards.
    run.boleto->correio = &correio;
    run.boleto->impressao = &impressao;
    struct Caso
    {
        const char *destinatarios;
        QStringList esperados;
    };
    // Both semicolon and comma separate recipients, and empty parts are dropped. A comma inside
    // quotes belongs to the name: the third line splits into the quoted Loja entry, an empty part
    // and ana, which leaves 2 recipients, and the quotes are removed from the name.
    for (const Caso &c : {Caso{"ana@loja.com.br; bia@loja.com.br", {QStringLiteral("ana@loja.com.br"), QStringLiteral("bia@loja.com.br")}},
                          Caso{"ana@loja.com.br,bia@loja.com.br,", {QStringLiteral("ana@loja.com.br"), QStringLiteral("bia@loja.com.br")}},
                          Caso{"\"Loja, Filial\" <f@loja.com.br>;;ana@loja.com.br", {QStringLiteral("Loja, Filial <f@loja.com.br>"), QStringLiteral("ana@loja.com.br")}}}) {
        run.boleto->EnviarEmail(QString::fromUtf8(c.destinatarios), QStringLiteral("Seus boletos — março"), {QStringLiteral("cco@loja.com.br")},
                                {}, {}, true, {QStringLiteral("<p>Olá, <b>João</b></p>")});
        // Must stop the test here, because last() on an empty list is not allowed.
        ASSERT_FALSE(correio.enviadas.isEmpty());
        const MensagemDeBoletos &m = correio.enviadas.last();
        EXPECT_EQ(m.destinatarios, c.esperados) << c.destinatarios;
        EXPECT_EQ(m.assunto, QStringLiteral("Seus boletos — março"));
        EXPECT_EQ(m.texto, QStringLiteral("Olá, João")) << "tags out, UTF-8 kept";
        // The path that ImpressaoFalsa returns becomes the only attachment.
        EXPECT_EQ(m.anexos, QStringList{QStringLiteral("/tmp/boletos_1.pdf")});
        EXPECT_EQ(m.copiasOcultas, QStringList{QStringLiteral("cco@loja.com.br")});
    }
    // Only separators and spaces: no recipient remains once the empty parts are dropped, so this
    // is an error and not a message addressed to nobody.
    EXPECT_TRUE(MensagemDoErro([&] { run.boleto->EnviarEmail(QStringLiteral(" ;  ; "), {}, {}, {}, {}, true, {}); }).contains(QStringLiteral("endereço")));
}

// Pins the order of two checks: a missing printing component is reported first, and the missing
// bank only once a component is there.
TEST(Impressao, SemBancoNaoHaPdfNemImpressao)
{
    RunDeTeste run = runVazio(QStringLiteral("cobNenhum"));
    cedenteBradesco(*run.boleto);
    EXPECT_EQ(MensagemDoErro([&] { run.boleto->GerarPDF(); }), QStringLiteral("Nenhum componente \"VIVoBoletoFC\" associado"));
    ImpressaoFalsa impressao;
    run.boleto->impressao = &impressao;
    EXPECT_EQ(MensagemDoErro([&] { run.boleto->GerarPDF(); }), QStringLiteral("Banco não definido, impossível listar boleto"));
    EXPECT_EQ(MensagemDoErro([&] { run.boleto->Imprimir(); }), QStringLiteral("Banco não definido, impossível listar boleto"));
    // Both calls were refused before the component was asked for a PDF.
    EXPECT_EQ(impressao.pdfs, 0);
}

namespace {
// One row of the message table: how to alter the base title, and the complete list of lines
// expected from it, in order.
struct CasoMensagem
{
    // Used as the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char *nome;
    std::function<void(Titulo &)> prepara;
    QStringList esperadas;
};
class MensagensPadroes : public ::testing::TestWithParam<CasoMensagem>
{
};
} // namespace

// Runs once for each row of the table. The base title is due on 1 March 2024 and worth 200.00, and
// the expected dates, day counts and percentages follow from those two values.
TEST_P(MensagensPadroes, TextosDasInstrucoes)
{
    RunDeTeste run = runVazio(QStringLiteral("cobBradesco"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.setVencimento(QDate(2024, 3, 1));
    t.setValorDocumento(*Currency::parseInvariant(u"200.00"));
    GetParam().prepara(t);
    QStringList linhas;
    run.boleto->AdicionarMensagensPadroes(t, linhas);
    EXPECT_EQ(linhas, GetParam().esperadas);
    // With the switch off, the same title must give no line at all, whatever the row sets. A fresh
    // list is used because the first still holds its lines.
    run.boleto->ImprimirMensagemPadrao = false;
    QStringList nenhuma;
    run.boleto->AdicionarMensagensPadroes(t, nenhuma);
    EXPECT_TRUE(nenhuma.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Boleto, MensagensPadroes,
    ::testing::Values(
        CasoMensagem{"desconto_percentual_ate_a_data",
                     [](Titulo &t) {
                         // A percentage under this discount type: 10% of 200.00 is the R$ 20,00 in
                         // the text.
                         t.ValorDesconto = Currency::fromInt(10);
                         t.tipoDesconto = TipoDesconto::tdPercentualAteDataInformada;
                         t.DataDesconto = QDate(2024, 3, 1);
                     },
                     {QStringLiteral("Conceder desconto de R$ 20,00 para pagamento até 01/03/2024")}},
        CasoMensagem{"desconto_sem_data_da_linha_vazia",
                     [](Titulo &t) {
                         // DataDesconto is left unset. The expected result is one empty line,
                         // which is not the same as an empty list.
                         t.ValorDesconto = Currency::fromInt(10);
                         t.tipoDesconto = TipoDesconto::tdValorFixoAteDataInformada;
                     },
                     {QString()}},
        CasoMensagem{"antecipacao_com_acento",
                     [](Titulo &t) {
                         t.ValorDesconto = Currency::fromInt(1);
                         t.tipoDesconto = TipoDesconto::tdValorAntecipacaoDiaCorrido;
                     },
                     {QStringLiteral("Conceder desconto de R$ 1,00 por dia de antecipação corrido.")}},
        CasoMensagem{"multa_percentual",
                     [](Titulo &t) { t.PercentualMulta = 2; },
                     {QStringLiteral("Cobrar multa de 2,00%  para pagamento após o vencimento.")}},
        CasoMensagem{"multa_fixa_a_partir_de",
                     [](Titulo &t) {
                         // With MultaValorFixo set, PercentualMulta holds an amount in reais and
                         // not a rate: 1234.5 becomes R$ 1.234,50.
                         t.PercentualMulta = 1234.5;
                         t.MultaValorFixo = true;
                         // Later than the due date, so the text names the day the fine starts. The
                         // row above gives no date and reads "após o vencimento".
                         t.DataMulta = QDate(2024, 3, 5);
                     },
                     {QStringLiteral("Cobrar multa de R$ 1.234,50 para pagamento a partir de 05/03/2024.")}},
        CasoMensagem{"juros_por_dia_apos_o_vencimento",
                     [](Titulo &t) {
                         // Without a mora code this is an amount for each day of delay, not a
                         // rate.
                         t.ValorMoraJuros = 0.5;
                         // Equal to the due date, which gives "após o vencimento" instead of a
                         // date.
                         t.DataMoraJuros = QDate(2024, 3, 1);
                     },
                     {QStringLiteral("Cobrar juros de R$ 0,50 por dia de atraso para pagamento após o vencimento.")}},
        CasoMensagem{"juros_isento_com_codigo_2_vira_taxa_mensal",
                     [](Titulo &t) {
                         // The code wins over cjIsento on the next line: the title is not treated
                         // as exempt, and 1.5 is read as a monthly rate, 1,5%.
                         t.setCodigoMora(QStringLiteral("2"));
                         t.CodigoMoraJuros = CodigoJuros::cjIsento;
                         t.ValorMoraJuros = 1.5;
                         t.DataMoraJuros = QDate(2024, 3, 4);
                     },
                     {QStringLiteral("Cobrar juros de 1,5% ao mês de atraso para pagamento a partir de 04/03/2024.")}},
        CasoMensagem{"protesto_em_dias_uteis",
                     [](Titulo &t) {
                         // Business days change the wording to an ordinal, "no 3º dia útil". The
                         // next row sets no type and gets calendar days.
                         t.setTipoDiasProtesto(TipoDiasIntrucao::diUteis);
                         t.setDiasDeProtesto(3);
                     },
                     {QStringLiteral("Protestar no 3º dia útil após o vencimento")}},
        CasoMensagem{"protesto_em_dias_corridos",
                     [](Titulo &t) { t.setDiasDeProtesto(5); },
                     {QStringLiteral("Protestar em 5 dias corridos após o vencimento")}},
        CasoMensagem{"abatimento_e_limite",
                     [](Titulo &t) {
                         t.ValorAbatimento = Currency::fromInt(5);
                         // Counted from the due date: 11 March less 1 March is 10 days. A limit
                         // equal to the due date has its own wording, in the last row. The
                         // abatement's line comes before the limit's.
                         t.DataLimitePagto = QDate(2024, 3, 11);
                     },
                     {QStringLiteral("Conceder abatimento de R$ 5,00"), QStringLiteral("Não Receber após 10 dias do vencimento.")}},
        CasoMensagem{"limite_no_vencimento",
                     [](Titulo &t) { t.DataLimitePagto = QDate(2024, 3, 1); },
                     {QStringLiteral("Não Receber após o Vencimento.")}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Remessa, CabecalhosDe240)
{
    // Bradesco writes the default headers: a two-character account digit
    // gives its last character to the agency/account digit, for good.
    RunDeTeste run = bradesco(LayoutRemessa::c240);
    run.boleto->cedente().ContaDigito = QStringLiteral("12");
    titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    const QStringList l = linhas(run.boleto->GerarRemessaStream(1).conteudo);
    EXPECT_EQ(l[0].mid(70, 2), QStringLiteral("12"));
    // The same pair of digits sits one column further on in the lot header than in the file
    // header.
    EXPECT_EQ(l[1].mid(71, 2), QStringLiteral("12"));
    // The titles come out of a generation unchanged, but the assignor does not: this field now
    // holds the "2" taken from "12".
    EXPECT_EQ(run.boleto->cedente().DigitoVerificadorAgenciaConta, QStringLiteral("2"));

    // Banco do Brasil: layout version and test mode.
    RunDeTeste bb = bancoDoBrasil240();
    struct Caso
    {
        int versao;
        bool homologacao;
        const char *arquivo, *lote, *csp, *ts;
    };
    // A version the bank knows is written as it is and selects the lot version: 87 gives 087 and
    // 045, 84 gives 084 and 043. Both 0 and 99 fall back to 030 and 020 with CSP000. TS appears
    // only in the row with Homologacao on.
    for (const Caso &c : {Caso{0, false, "030", "020", "CSP000", "  "}, Caso{87, true, "087", "045", "      ", "TS"},
                          Caso{84, false, "084", "043", "      ", "  "}, Caso{99, false, "030", "020", "CSP000", "  "}}) {
        // All rows share one boleto, so each pass sets both the version and the test mode;
        // otherwise a value from the previous row would carry over.
        bb.boleto->banco().perfilAjustavel().LayoutVersaoArquivo = c.versao;
        bb.boleto->Homologacao = c.homologacao;
        const QStringList h = linhas(bb.boleto->GerarRemessaStream(1).conteudo);
        EXPECT_EQ(h[0].mid(163, 3), QString::fromLatin1(c.arquivo)) << c.versao;
        EXPECT_EQ(h[0].mid(222, 6), QString::fromLatin1(c.csp)) << c.versao;
        EXPECT_EQ(h[1].mid(13, 3), QString::fromLatin1(c.lote)) << c.versao;
        EXPECT_EQ(h[1].mid(51, 2), QString::fromLatin1(c.ts)) << c.versao;
    }
}

// Titles with and without the S segment are mixed in one lot, to show that the numbering and both
// trailers follow the segments really written and not a fixed number for each title.
TEST(Remessa, BancoDoBrasilComESemSegmentoDeEmail)
{
    RunDeTeste run = runVazio(QStringLiteral("cobBancoDoBrasil"));
    run.boleto->layoutRemessa = LayoutRemessa::c240;
    cedenteBradesco(*run.boleto);
    run.boleto->cedente().Convenio = QStringLiteral("1234567");
    for (int i = 0; i < 3; ++i) {
        Titulo &t = titulo(*run.boleto, QStringLiteral("100%1").arg(i), QStringLiteral("10.00"), QString());
        t.setCarteira(QStringLiteral("17"));
        t.setNossoNumero(QString::number(i + 1));
        // The first and third titles ask the bank to send the e-mail and so get an S segment. The
        // one between them does not, which would expose a gap or a repeat in the numbering.
        if (i != 1)
            t.carteiraEnvio = CarteiraEnvio::tceBancoEmail;
    }
    const QByteArray conteudo = run.boleto->GerarRemessaStream(1).conteudo;
    deixar(QStringLiteral("frame-bb-240-segmentos-de-email"), *run.boleto, conteudo);
    const QStringList l = linhas(conteudo);
    // 4 + 3 + 4 segments, numbered without a gap or a repeat.
    ASSERT_EQ(l.size(), 2 + 11 + 2);
    QString segmentos;
    for (int i = 2; i < 13; ++i) {
        EXPECT_EQ(l[i].mid(8, 5).toInt(), i - 1);
        // Zero-based column 13 holds the segment's letter.
        segmentos += l[i].at(13);
    }
    EXPECT_EQ(segmentos, QStringLiteral("PQRSPQRPQRS"));
    // 11 segments plus the lot header and trailer make 13; the file header and trailer bring the
    // file's own count to 15.
    EXPECT_EQ(l[13].mid(17, 6), QStringLiteral("000013"));
    EXPECT_EQ(l[14].mid(23, 6), QStringLiteral("000015"));
}

// Checks how one message is divided for the SMTP sender. The first recipient is the addressee and
// the others join the visible copies, while a blind copy gets a message of its own, so that no
// header of the shared message names it.
TEST(Email, PeloEnviadorDoSistemaCadaCopiaOcultaEmSuaMensagem)
{
    MensagemDeBoletos m;
    m.destinatarios = {QStringLiteral("ana@loja.com.br"), QStringLiteral("bia@loja.com.br")};
    m.copias = {QStringLiteral("gerente@loja.com.br")};
    m.copiasOcultas = {QStringLiteral("arquivo@loja.com.br")};
    m.assunto = QStringLiteral("Boletos de março");
    m.html = {QStringLiteral("<p>Olá</p>")};
    // The folder and its file last until the end of the test, so the attachment exists while the
    // messages are built and assembled.
    QTemporaryDir pasta;
    QFile pdf(pasta.filePath(QStringLiteral("boletos_1.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    m.anexos = {pdf.fileName()};
    const QList<MensagemDeEmail> saida = CorreioSmtpDeBoletos::mensagens(m, QStringLiteral("Mercado São João"));
    ASSERT_EQ(saida.size(), 2);
    EXPECT_EQ(saida[0].destinatario, QStringLiteral("ana@loja.com.br"));
    // The remaining recipients come first, followed by the copies.
    EXPECT_EQ(saida[0].copias, (QStringList{QStringLiteral("bia@loja.com.br"), QStringLiteral("gerente@loja.com.br")}));
    EXPECT_EQ(saida[1].destinatario, QStringLiteral("arquivo@loja.com.br"));
    EXPECT_TRUE(saida[1].copias.isEmpty()) << "a blind copy shows nobody else and is shown to nobody";
    for (const MensagemDeEmail &e : saida) {
        EXPECT_EQ(e.anexos, m.anexos);
        EXPECT_EQ(e.html, QStringLiteral("<p>Olá</p>"));
    }
    // Looks at the assembled message itself, where a blind address would reach the other readers
    // if it were present anywhere.
    const QByteArray fio = TEnviadorDeEmail::Montar(QStringLiteral("loja@vendrix.example"), saida[0]);
    EXPECT_TRUE(fio.contains("ana@loja.com.br"));
    EXPECT_FALSE(fio.contains("arquivo@loja.com.br"));
    // With no HTML the plain text has to serve as the body. It is escaped and placed in a
    // preformatted block, so the angle brackets around "cliente" are shown and not taken for a
    // tag.
    m.html.clear();
    m.texto = QStringLiteral("Olá <cliente>");
    EXPECT_EQ(CorreioSmtpDeBoletos::mensagens(m, {}).first().html, QStringLiteral("<pre>Olá &lt;cliente&gt;</pre>"));
}

TEST(Remessa, Banco77DaNomeAoProprioArquivo)
{
    // The frame's one bank rule: bank 77 names its files by the remittance number.
    RunDeTeste run = bradesco(LayoutRemessa::c400);
    // Only the number changes; layout and writer remain those of Bradesco, so any difference in
    // the result comes from the bank number.
    run.boleto->banco().perfilAjustavel().Numero = 77;
    run.boleto->NomeArqRemessa = QStringLiteral("escolhido.rem");
    titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
    const auto arquivo = run.boleto->GerarRemessaStream(42);
    EXPECT_EQ(run.boleto->NumeroArquivo, 42);
    // The name chosen above is discarded and the field left empty, so the file gets the usual form
    // of day, month and sequence, here 01.
    EXPECT_TRUE(run.boleto->NomeArqRemessa.isEmpty());
    EXPECT_EQ(QFileInfo(arquivo.nome).fileName(), QStringLiteral("cb100201.rem"));
}

// A name given for the remittance names a file of its folder or nothing:
// nothing is written elsewhere.
TEST(Remessa, ONomeDadoAoArquivoNuncaSaiDaPastaDeRemessa)
{
    // One name and whether it is accepted. The refused ones cover a parent folder, an absolute
    // path, a backslash, which is a separator only on Windows, and a null character inside the
    // name.
    struct Caso
    {
        const char *regra;
        QString nome;
        bool aceito;
    } casos[] = {
        {"nome simples", QStringLiteral("CB100201.REM"), true},
        {"pasta acima", QStringLiteral("../fora.rem"), false},
        {"caminho absoluto", QStringLiteral("/tmp/fora.rem"), false},
        {"separador do Windows", QStringLiteral("..\\fora.rem"), false},
        {"caractere nulo", QStringLiteral("a") + QChar(u'\0') + QStringLiteral(".rem"), false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        // A new home for each case, so no file from an earlier case can affect the checks.
        vx::test::ScopedHome home;
        RunDeTeste run = bradesco(LayoutRemessa::c400);
        run.boleto->NomeArqRemessa = k.nome;
        titulo(*run.boleto, QStringLiteral("1001"), QStringLiteral("150.00"), QStringLiteral("2"));
        // Filled inside the lambda and still empty if GerarRemessa raises an error, so it is read
        // only in the accepted case.
        QString nome;
        const QString erro = MensagemDoErro([&] { nome = run.boleto->GerarRemessa(1); });
        if (k.aceito) {
            EXPECT_EQ(erro, QString());
            // Both sides are made absolute before the comparison, so it is the folders that are
            // compared and not the way their paths are written.
            EXPECT_EQ(QFileInfo(nome).absolutePath(), QFileInfo(run.boleto->pastaDeRemessa()).absoluteFilePath());
        } else {
            EXPECT_TRUE(erro.contains(QStringLiteral("recusado"))) << erro.toStdString();
            // "../fora.rem" would land in the parent of the remittance folder, so that is where
            // the file is looked for.
            EXPECT_FALSE(QFile::exists(QFileInfo(run.boleto->pastaDeRemessa()).absolutePath() + QStringLiteral("/fora.rem")));
            EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/fora.rem")));
        }
    }
}
