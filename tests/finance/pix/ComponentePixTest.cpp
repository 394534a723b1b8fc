/*
 * Checks the Pix component without a network: the receiver's setters, the log, the link between
 * component and provider, both payment texts, and the provider's scope texts, URL encoding and
 * credentials. Expected payment texts come from el, crc and comCrc, which share no code with the
 * program's writer, so a fault there shows as a difference. The fixture gives a test its own
 * folder, a stopped clock and a handler that gathers log lines in linhas, where the lines of
 * earlier calls stay until the list is cleared.
 */
#include "finance/pix/PSPGerenciaNet.h"
#include "finance/pix/PixCD.h"
#include "finance/pix/PixErros.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <memory>

using namespace vx;
using namespace vx::pix;
using namespace Qt::StringLiterals;

namespace {

// Stands still at 10:20:30.123, so the time in front of a log line is known to the millisecond and
// can be compared as text.
class RelogioParado final : public Clock
{
public:
    QDateTime agora{QDate(2027, 1, 3), QTime(10, 20, 30, 123)};
    QDateTime now() const override { return agora; }
};

QByteArray lerArquivo(const QString &nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One element of a payload, as a reader writes it: ID, two-digit length, value.
QString el(const char *id, const QString &valor)
{
    // The length counts the characters of the value: "BR" under "58" gives "5802BR". It has two
    // digits up to 99 characters; a longer value would give three and shift what a reader takes
    // for the value.
    return QString::fromLatin1(id) + u"%1"_s.arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

// CRC-16/CCITT-FALSE, bit by bit, apart from the program's.
QString crc(const QString &texto)
{
    quint16 c = 0xFFFF;
    for (const char b : texto.toLatin1()) {
        c ^= quint16(quint8(b) << 8);
        // Bits leave at the top, highest first. When the one about to leave is set, the shifted
        // register is mixed with 0x1021; the cast back to 16 bits drops the bit that left.
        for (int i = 0; i < 8; ++i)
            c = quint16((c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1);
    }
    return u"%1"_s.arg(c, 4, 16, QLatin1Char('0')).toUpper();
}

QString comCrc(const QString &semCrc)
{
    // The checksum also covers its own ID and length, so "6304" is added before the sum is taken
    // and the four digits follow it.
    return semCrc + u"6304"_s + crc(semCrc + u"6304"_s);
}

// The component as the counter sets it up, its log lines gathered.
class ComponentePix : public ::testing::Test
{
protected:
    ComponentePix()
    {
        cd.ArqLOG = dir.filePath(u"Log.txt"_s);
        cd.QuandoGravarLog = [this](const QString &linha, bool &) { linhas << linha; };
    }

    // Runs the step and gives back the text of the exception it raised. The fallback text tells a
    // step that raised nothing from one whose message is empty; an exception of another type isn't
    // caught and fails the test.
    QString mensagemDe(const std::function<void()> &passo)
    {
        try {
            passo();
        } catch (const EVIVoPixException &e) {
            return e.message();
        }
        return u"(nada levantado)"_s;
    }

    QTemporaryDir dir;
    // Must stay above cd: members are built in the order they are declared, and cd gets the clock
    // when it is built.
    RelogioParado relogio;
    TVIVoPixCD cd{relogio};
    QStringList linhas;
};

} // namespace

TEST_F(ComponentePix, TheReceiversSettersAndTheirMessages)
{
    TVIVoPixCD novo;
    EXPECT_EQ(novo.TimeOut, 90000);
    EXPECT_EQ(novo.NivelLog, 1);
    EXPECT_EQ(novo.Ambiente, TVIVoPixCDAmbiente::ambTeste);
    EXPECT_TRUE(novo.ArqLOG.isEmpty());
    EXPECT_EQ(novo.PSP(), nullptr);
    EXPECT_EQ(novo.Recebedor().CodCategoriaComerciante(), 0);

    TVIVoPixRecebedor &r = cd.Recebedor();
    r.setNome(u"  Padaria Conceição & Irmãos Ltda"_s);
    // The trim has to come before the cut: with the two leading blanks counted, 25 characters
    // would end at "Irm".
    EXPECT_EQ(r.Nome(), u"Padaria Conceicao & Irmao"_s) << "trimmed, its first 25 characters, made plain";
    r.setCidade(u"São José dos Pinhais"_s);
    EXPECT_EQ(r.Cidade(), u"Sao Jose dos Pi"_s) << "its first 15 characters, made plain";
    r.setCEP(u"83.005-000"_s);
    EXPECT_EQ(r.CEP(), u"83005000"_s);
    r.setUF(u" PR "_s);
    EXPECT_EQ(r.UF(), u"PR"_s);
    EXPECT_EQ(mensagemDe([&] { r.setUF(u"XX"_s); }), u"UF inválida: \"XX\"."_s);
    EXPECT_EQ(r.UF(), u"PR"_s) << "the old value stays";
    r.setUF(QString());
    EXPECT_TRUE(r.UF().isEmpty());

    struct Caso
    {
        int mcc;
        bool aceito;
    };
    for (const Caso &c : {Caso{0, true}, Caso{100, true}, Caso{5411, true}, Caso{9999, true}, Caso{50, false},
                          Caso{99, false}, Caso{10000, false}, Caso{-1, false}}) {
        SCOPED_TRACE(c.mcc);
        TVIVoPixRecebedor x;
        // A valid code is set first, so a refused one can be seen to leave 5812 in place.
        x.setCodCategoriaComerciante(5812);
        const QString m = mensagemDe([&] { x.setCodCategoriaComerciante(c.mcc); });
        EXPECT_EQ(m, c.aceito ? u"(nada levantado)"_s : u"MCC fora da Faixa, 0100-9999"_s);
        EXPECT_EQ(x.CodCategoriaComerciante(), c.aceito ? c.mcc : 5812);
    }

    r.setCodCategoriaComerciante(5411);
    TVIVoPixRecebedor copia;
    // The source's state was cleared above, so "SC" would turn empty here if Assign copied it.
    copia.setUF(u"SC"_s);
    copia.Assign(r);
    EXPECT_EQ(copia.Nome(), r.Nome());
    EXPECT_EQ(copia.Cidade(), r.Cidade());
    EXPECT_EQ(copia.CEP(), r.CEP());
    EXPECT_EQ(copia.CodCategoriaComerciante(), 5411);
    EXPECT_EQ(copia.UF(), u"SC"_s) << "a copy takes name, city, postal code and category";
    TVIVoPixCD outro;
    outro.setRecebedor(r);
    EXPECT_EQ(outro.Recebedor().Nome(), r.Nome()) << "the component copies into its own receiver";
}

TEST_F(ComponentePix, TheLogFileTakesTheLinesOfItsLevel)
{
    cd.QuandoGravarLog = nullptr;
    cd.NivelLog = 2;
    cd.RegistrarLog(u"Ação de nível 1"_s, 1);
    cd.RegistrarLog(u"nível 2"_s, 2);
    cd.RegistrarLog(u"nível 3"_s, 3);
    EXPECT_EQ(lerArquivo(cd.ArqLOG), QByteArray("03/01/27 10:20:30:123 - A\xe7\xe3o de n\xedvel 1\r\n"
                                                "03/01/27 10:20:30:123 - n\xedvel 2\r\n"))
        << "time, \" - \", the text as single-byte text, CR LF; level 3 is above NivelLog";

    QStringList vistas;
    cd.QuandoGravarLog = [&](const QString &linha, bool &tratado) {
        vistas << linha;
        tratado = linha.startsWith(u"tratada"_s);
    };
    cd.RegistrarLog(u"tratada pelo programa"_s, 1);
    cd.RegistrarLog(u"acima do nível"_s, 3);
    cd.RegistrarLog(u"para o arquivo"_s, 1);
    EXPECT_EQ(vistas, QStringList({u"tratada pelo programa"_s, u"acima do nível"_s, u"para o arquivo"_s}))
        << "the handler sees every line first, whatever its level";
    // The old last line and the new one touch: the handled line was kept out by its flag and the
    // other by its level, even though the handler had seen both.
    EXPECT_TRUE(lerArquivo(cd.ArqLOG).endsWith("n\xedvel 2\r\n03/01/27 10:20:30:123 - para o arquivo\r\n"));

    cd.ArqLOG.clear();
    cd.RegistrarLog(u"sem arquivo"_s, 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"Log.txt"_s});
}

TEST_F(ComponentePix, ProviderAndComponentAreLinkedBothWays)
{
    int alteracoes = 0;
    cd.OnQuandoAlterarPSP = [&] { ++alteracoes; };
    TVIVoPSPGerenciaNet primeiro;
    primeiro.Name = u"PSPGerencia1"_s;
    cd.setPSP(&primeiro);
    EXPECT_EQ(primeiro.VIVoPixCD(), &cd);
    EXPECT_EQ(alteracoes, 1);

    auto segundo = std::make_unique<TVIVoPSPGerenciaNet>();
    segundo->Name = u"PSPGerencia2"_s;
    segundo->setVIVoPixCD(&cd);
    EXPECT_EQ(cd.PSP(), segundo.get()) << "the provider's side links the component too";
    EXPECT_EQ(primeiro.VIVoPixCD(), nullptr) << "the old provider forgets the component";
    EXPECT_EQ(alteracoes, 2);
    // The provider must unlink itself as it dies; otherwise cd would keep a pointer to freed
    // memory.
    segundo.reset();
    EXPECT_EQ(cd.PSP(), nullptr) << "a freed provider is forgotten";

    cd.setPSP(&primeiro);
    cd.setPSP(nullptr);
    EXPECT_EQ(primeiro.VIVoPixCD(), nullptr);
    // Five log lines but four notices: of the freeing, the new link and the unlinking, two call
    // the handler.
    EXPECT_EQ(alteracoes, 4);
    EXPECT_EQ(linhas.join(u'\n').toStdString(), "Atribuindo PSP: TVIVoPSPGerenciaNet, Nome: PSPGerencia1\n"
                                                 "Atribuindo PSP: TVIVoPSPGerenciaNet, Nome: PSPGerencia2\n"
                                                 "Removendo PSP: TVIVoPSPGerenciaNet, Nome: PSPGerencia2\n"
                                                 "Atribuindo PSP: TVIVoPSPGerenciaNet, Nome: PSPGerencia1\n"
                                                 "Atribuindo PSP: Nil");

    {
        TVIVoPixCD passageiro;
        passageiro.setPSP(&primeiro);
    }
    EXPECT_EQ(primeiro.VIVoPixCD(), nullptr) << "a freed component is forgotten";
}

TEST_F(ComponentePix, TheDynamicPaymentTextOfTheReceiver)
{
    const QString local = u"pix.exemplo.com.br/qr/v2/9d36b84f"_s;
    const QString txid = u"VendrixPedido000000000000000001"_s;
    EXPECT_EQ(mensagemDe([&] { cd.GerarQRCodeDinamico(local); }),
              u"Nome do Recebedor não informado\nCidade do Recebedor não informada\n"_s);
    // The entry at index 0 is the line of the call itself. value(1) gives an empty text if there
    // is no second line, so the check fails without a crash.
    EXPECT_EQ(linhas.value(1), u"EVIVoPixException: Nome do Recebedor não informado\nCidade do Recebedor não informada\n"_s)
        << "logged before it is raised";
    cd.Recebedor().setNome(u"Mercado Três Irmãos"_s);
    EXPECT_EQ(mensagemDe([&] { cd.GerarQRCodeDinamico(local); }), u"Cidade do Recebedor não informada\n"_s);
    cd.Recebedor().setCidade(u"Maringá"_s);
    cd.Recebedor().setCEP(u"87013-000"_s);

    struct Caso
    {
        const char *nome;
        QString txid;
        Currency valor;
        QString linha, esperado;
    };
    // Nested elements count with their IDs and lengths: the inner "00" takes 4 + 14 characters and
    // the "25" takes 4 + 33, so the outer element opens with "2655".
    const QString conta = el("26", el("00", u"br.gov.bcb.pix"_s) + el("25", local));
    const QString recebedor = el("58", u"BR"_s) + el("59", u"Mercado Tres Irmaos"_s) + el("60", u"Maringa"_s) +
                              el("61", u"87013000"_s);
    // Currency holds four decimals, so the raw 1234500 is 123.45. Without an amount element 54 is
    // left out, and without a TxId element 62 carries "***"; the log line drops both.
    const Caso casos[] = {
        {"location only", {}, {}, u"GerarQRCodeDinamico( https://"_s + local + u" )"_s,
         comCrc(u"000201010212"_s + conta + u"52040000"_s + u"5303986"_s + recebedor + el("62", el("05", u"***"_s)))},
        {"with a TxId and an amount", txid, Currency::fromRaw(1234500),
         u"GerarQRCodeDinamico( https://"_s + local + u", "_s + txid + u", 123.45 )"_s,
         comCrc(u"000201010212"_s + conta + u"52040000"_s + u"5303986"_s + el("54", u"123.45"_s) + recebedor +
                el("62", el("05", txid)))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        linhas.clear();
        const QString payload = cd.GerarQRCodeDinamico(u"https://"_s + local, c.txid, c.valor);
        EXPECT_EQ(payload, c.esperado);
        EXPECT_EQ(linhas, QStringList({c.linha, u"   "_s + c.esperado}));
    }
}

TEST_F(ComponentePix, TheStaticPaymentTextWithTheProvidersKeyOrAGivenOne)
{
    // With no key given it has to come from the provider, and that is checked first: the missing
    // name and city aren't mentioned yet.
    EXPECT_EQ(mensagemDe([&] { cd.GerarQRCodeEstatico(Currency::fromInt(5)); }), u"Componente VIVoPSP não atribuido"_s);
    EXPECT_EQ(mensagemDe([&] { cd.GerarQRCodeEstatico(Currency(), QString(), QString(), QString()); }),
              u"Nome do Recebedor não informado\nCidade do Recebedor não informada\nChave Pix não informada\n"
              u"Chave Pix inválida\n"_s)
        << "an empty key gets both lines";
    cd.Recebedor().setNome(u"Loja do Teste"_s);
    cd.Recebedor().setCidade(u"Curitiba"_s);
    EXPECT_EQ(mensagemDe([&] { cd.GerarQRCodeEstatico(Currency(), u"não é chave"_s, QString(), QString()); }),
              u"Chave Pix inválida\n"_s);

    // A local dies before the fixture's cd while still linked; cd can go on because a freed
    // provider is forgotten.
    TVIVoPSPGerenciaNet gn;
    gn.setChavePIX(u"loja@exemplo.com.br"_s);
    cd.setPSP(&gn);
    linhas.clear();
    const QString payload = cd.GerarQRCodeEstatico(Currency::fromRaw(105000), u"Pedido 7"_s, u"PED7"_s);
    // Element 54 is split over two literals: "54", then its length "05" and the value "10.50".
    // "Pedido 7" sits as "02" inside element 26, beside the key.
    const QString esperado =
        comCrc(u"000201"_s + el("26", el("00", u"br.gov.bcb.pix"_s) + el("01", u"loja@exemplo.com.br"_s) + el("02", u"Pedido 7"_s)) +
               u"52040000530398654"_s + u"0510.50"_s + el("58", u"BR"_s) + el("59", u"Loja do Teste"_s) +
               el("60", u"Curitiba"_s) + el("62", el("05", u"PED7"_s)));
    EXPECT_EQ(payload, esperado);
    EXPECT_EQ(linhas, QStringList({u"GerarQRCodeEstatico( 10.50, loja@exemplo.com.br, Pedido 7, PED7 )"_s, u"   "_s + esperado}));

    // The given key wins over that of the linked provider, and the "+" of a phone number is kept.
    // Empty information leaves out "02" in element 26.
    EXPECT_EQ(cd.GerarQRCodeEstatico(Currency(), u"+5541999998888"_s, QString(), QString()),
              comCrc(u"000201"_s + el("26", el("00", u"br.gov.bcb.pix"_s) + el("01", u"+5541999998888"_s)) +
                     u"52040000"_s + u"5303986"_s + el("58", u"BR"_s) + el("59", u"Loja do Teste"_s) +
                     el("60", u"Curitiba"_s) + el("62", el("05", u"***"_s))))
        << "the given key, no amount, no TxId";
}

TEST(ProvedorPix, EveryScopeHasItsText)
{
    // The position in the list is the number of the scope, so the order must match TVIVoPSPScope.
    const std::array<QString, 24> textos{
        u"cob.write"_s, u"cob.read"_s, u"cobv.write"_s, u"cobv.read"_s, u"lotecobv.write"_s, u"lotecobv.read"_s,
        u"pix.write"_s, u"pix.read"_s, u"webhook.write"_s, u"webhook.read"_s, u"payloadlocation.write"_s,
        u"payloadlocation.read"_s, u"rec.write"_s, u"rec.read"_s, u"solicrec.write"_s, u"solicrec.read"_s,
        u"cobr.write"_s, u"cobr.read"_s, u"webhookrec.write"_s, u"webhookrec.read"_s, u"webhookcobr.write"_s,
        u"webhookcobr.read"_s, u"payloadlocationrec.write"_s, u"payloadlocationrec.read"_s};
    TVIVoPSP psp;
    TVIVoPSPScopes todos;
    for (int i = 0; i < int(textos.size()); ++i) {
        const auto escopo = TVIVoPSPScope(i);
        EXPECT_EQ(psp.EscopoParaTexto({escopo}), textos[size_t(i)]) << i;
        todos.insert(escopo);
    }
    QStringList juntos(textos.cbegin(), textos.cend());
    EXPECT_EQ(psp.EscopoParaTexto(todos), juntos.join(u' '));
    EXPECT_EQ(psp.EscopoParaTexto({TVIVoPSPScope::scPixRead, TVIVoPSPScope::scCobWrite}), u"cob.write pix.read"_s)
        << "in the order of the table, whatever the order given";
    EXPECT_EQ(psp.EscopoParaTexto(psp.Scopes), u"cob.write cob.read pix.write pix.read"_s);
    EXPECT_EQ(psp.EscopoParaTexto({}), QString());
}

TEST(ProvedorPix, QueryAndPathPartsArePercentEncoded)
{
    EXPECT_EQ(CodificarURL(u"a b\"%<>[\\]^`{|}#&+/:;=?@"_s),
              u"a%20b%22%25%3C%3E%5B%5C%5D%5E%60%7B%7C%7D%23%26%2B%2F%3A%3B%3D%3F%40"_s);
    EXPECT_EQ(CodificarURL(u"\t\x7f" "é~-_.!*'(),$"_s), u"%09%7F%E9~-_.!*'(),$"_s)
        << "controls, 127 and up in the single-byte form; the marks the list leaves out stay";

    TVIVoQueryParams q;
    EXPECT_EQ(q.AsURL(), QString());
    q.Add(u"a b"_s, u"1&2"_s);
    q.Add(QString(), u"sem nome"_s);
    q.Add(u"cidade"_s, u"São José"_s);
    EXPECT_EQ(q.AsURL(), u"a%20b=1%262&cidade=S%E3o%20Jos%E9"_s) << "an entry without a name is left out";
    // Reading replaces the earlier entries. Blanks and the "?" in front are dropped, and a name
    // without "=" gets an empty value, so "z" is written back as "z=".
    q.setAsURL(u"  ?x=1%202&y=%E9&z"_s);
    EXPECT_EQ(q.Value(u"x"_s), u"1 2"_s);
    EXPECT_EQ(q.Value(u"y"_s), u"é"_s);
    EXPECT_EQ(q.AsURL(), u"x=1%202&y=%E9&z="_s);
}

TEST(ProvedorPix, CredentialsAreHeldScrambled)
{
    SegredoEmbaralhado s;
    EXPECT_TRUE(s.definir(u"segredo-1"_s, QTime(10, 20, 30, 123)));
    EXPECT_EQ(s.valor(), u"segredo-1"_s);
    // The return value tells whether the text changed; a later time alone doesn't count, though it
    // would make another key.
    EXPECT_FALSE(s.definir(u"segredo-1"_s, QTime(11, 0))) << "the value it holds changes nothing";
    // "1" and "0" at the key's own places ("102030123"): stored as they are.
    EXPECT_TRUE(s.definir(u"10a03xyz-çã"_s, QTime(10, 20, 30, 123)));
    EXPECT_EQ(s.valor(), u"10a03xyz-çã"_s);
    // Each byte against the key made of the time ("hhnnsszzz", repeated); a
    // byte equal to its key byte stays.
    auto embaralhado = [](const QString &valor, const QByteArray &chave) {
        // The key runs along UTF-8 bytes, not characters. The nine bytes up to "-" use up the key,
        // so the two bytes of "ç" meet its first two digits again.
        const QByteArray claro = valor.toUtf8();
        QByteArray out;
        for (qsizetype i = 0; i < claro.size(); ++i) {
            const char k = chave[i % chave.size()];
            // A byte equal to its key byte would turn to zero, so it is kept. The same step undoes
            // itself: a byte other than zero never comes out equal to its key byte.
            out += claro[i] == k ? claro[i] : char(claro[i] ^ k);
        }
        return out;
    };
    EXPECT_EQ(embaralhado(u"10a03"_s, "102030123"), QByteArray("10") + char('a' ^ '2') + "03");
    EXPECT_EQ(s.guardado(), embaralhado(u"10a03xyz-çã"_s, "102030123")) << "held scrambled, not in the clear";
    EXPECT_TRUE(s.definir(u"segredo-2"_s, QTime(23, 59, 58, 7)));
    EXPECT_EQ(s.guardado(), embaralhado(u"segredo-2"_s, "235958007")) << "a new key from the time of the change";

    RelogioParado relogio;
    TVIVoPSPGerenciaNet gn(relogio);
    gn.setClientID(u"id"_s);
    gn.setSenhaPFX(u"senha do pfx"_s);
    EXPECT_EQ(gn.ClientID(), u"id"_s);
    EXPECT_EQ(gn.SenhaPFX(), u"senha do pfx"_s);
}
