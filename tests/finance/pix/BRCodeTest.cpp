/*
 * Checks the text of PIX payment codes, which is a chain of elements made of a two-digit ID, a
 * two-digit length and a value, some of them templates holding further elements. The tests fill a
 * static or dynamic code through its setters, take the payload from AsString() and compare it with
 * fixed texts or read it back. For the reading they use small walkers and a CRC routine written
 * here, so that a mistake in the program's own reader cannot hide one in its writer. Other tests
 * cover refusals, with and without IgnoreErrors, and the round trip through setAsString().
 */
#include "finance/pix/BRCode.h"
#include "finance/pix/PixCD.h"
#include "finance/pix/PixErros.h"
#include "tests/finance/pix/PixArtefatos.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <array>
#include <functional>

using namespace vx;
using namespace vx::pix;
using namespace Qt::StringLiterals;

namespace {

// The elements of a payload by an independent walk: ID, length, value.
QMap<QString, QString> elementos(const QString &payload)
{
    // A lenient walk that counts characters and reports nothing. A repeated ID keeps its last
    // value, and a tail of fewer than four characters ends the loop. Run on the value of element
    // 26, it lists what is inside that template.
    QMap<QString, QString> m;
    for (qsizetype i = 0; i + 4 <= payload.size();) {
        const int n = payload.mid(i + 2, 2).toInt();
        m.insert(payload.mid(i, 2), payload.mid(i + 4, n));
        i += 4 + n;
    }
    return m;
}

// CRC-16/CCITT-FALSE written apart from the program's, table-driven:
// polynomial 0x1021, start 0xFFFF, most significant bit first, no final
// exclusive-or.
quint16 crcIndependente(const QByteArray &bytes)
{
    // The table is built on the first call and kept for the later ones.
    static const auto tabela = [] {
        std::array<quint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            // The index stands in the high byte and is shifted out in eight steps. Index 1 starts
            // as 0x0100, reaches 0x8000 after seven shifts, and the eighth drops the top bit and
            // leaves 0x1021.
            quint16 r = quint16(i << 8);
            for (int b = 0; b < 8; ++b)
                r = quint16((r & 0x8000) ? (r << 1) ^ 0x1021 : r << 1);
            t[size_t(i)] = r;
        }
        return t;
    }();
    // With no bytes to read this start value is returned as it is, so empty input gives FFFF.
    quint16 crc = 0xFFFF;
    for (const char c : bytes)
        crc = quint16((crc << 8) ^ tabela[size_t(((crc >> 8) ^ quint8(c)) & 0xFF)]);
    return crc;
}

// The elements of a payload by a walk over its UTF-8 bytes, as payers' apps
// read it: each length must end on the value's last byte, whole characters.
QMap<QString, QString> elementosEmBytes(const QString &payload)
{
    // Lengths in the payload count bytes. For plain ASCII this walk agrees with the one over
    // characters; with a letter such as ç, which takes two bytes, the two part.
    const QByteArray b = payload.toUtf8();
    QMap<QString, QString> m;
    for (qsizetype i = 0; i < b.size();) {
        const int n = b.mid(i + 2, 2).toInt();
        const QByteArray valor = b.mid(i + 4, n);
        EXPECT_EQ(valor.size(), n) << "element " << b.mid(i, 2).toStdString() << " overruns the text";
        // Decoding a value cut inside a character puts a replacement character in its place, so
        // encoding it again gives other bytes than those read.
        EXPECT_EQ(QString::fromUtf8(valor).toUtf8(), valor) << "element " << b.mid(i, 2).toStdString()
                                                           << " ends inside a character";
        m.insert(QString::fromLatin1(b.mid(i, 2)), QString::fromUtf8(valor));
        i += 4 + n;
    }
    return m;
}

// A strict reader written apart from the program's: printable ASCII only,
// every element a two-digit ID, a two-digit length above zero and that many
// characters; the templates (26 to 51, 62, 80 to 99) read the same way; 00
// first and "01", 63 last with the CRC of all before its value, 54 when
// present a positive amount with two decimals. Empty when the code is
// accepted, else why not.
QString lerElementosEstritos(const QString &texto, bool topo)
{
    QStringList ids;
    qsizetype i = 0;
    while (i < texto.size()) {
        // Four characters are needed for an ID and a length. Checking first means a cut head is
        // named by its position instead of being read as a short number.
        if (i + 4 > texto.size())
            return u"element head cut at %1"_s.arg(i);
        const QString id = texto.mid(i, 2), tamanho = texto.mid(i + 2, 2);
        // toInt() alone would take "+5" or " 5" as a number, so the two digits are checked before
        // it is used.
        static const QRegularExpression doisDigitos(u"^[0-9]{2}$"_s);
        if (!doisDigitos.match(id).hasMatch() || !doisDigitos.match(tamanho).hasMatch())
            return u"bad element head at %1"_s.arg(i);
        const int n = tamanho.toInt();
        // An element of length zero is refused, as an absent field has to be left out. The second
        // half stops a value that would run past the end of the text.
        if (n == 0 || i + 4 + n > texto.size())
            return u"element %1 has a bad length"_s.arg(id);
        const QString valor = texto.mid(i + 4, n);
        const int numero = id.toInt();
        // Templates are opened only at the top level. Inside one the same numbers are plain
        // elements, so the recursion goes one level deep and skips the checks on 00, 54 and 63.
        if (topo && ((numero >= 26 && numero <= 51) || numero == 62 || numero >= 80)) {
            const QString dentro = lerElementosEstritos(valor, false);
            if (!dentro.isEmpty())
                return u"template %1: %2"_s.arg(id, dentro);
        }
        if (topo && id == u"54"_s) {
            // From one to ten digits, a point and two decimals. The pattern lets 0.00 through, so
            // the value is compared with zero as well.
            static const QRegularExpression valorValido(u"^[0-9]{1,10}\\.[0-9]{2}$"_s);
            if (!valorValido.match(valor).hasMatch() || valor.toDouble() <= 0)
                return u"bad amount %1"_s.arg(valor);
        }
        ids << id;
        i += 4 + n;
    }
    if (topo) {
        // The first element must be 00, with its value at positions 4 and 5. This also covers
        // empty text: value(0) is then an empty string and the function returns before last() is
        // called on an empty list.
        if (ids.value(0) != u"00"_s || texto.mid(4, 2) != u"01"_s)
            return u"payload format indicator missing"_s;
        // The CRC covers all but the last four characters, so the head 6304 of its own element is
        // included. It is compared as four hexadecimal digits in capitals.
        if (ids.last() != u"63"_s || !texto.endsWith(u"%1"_s.arg(crcIndependente(texto.left(texto.size() - 4).toLatin1()), 4, 16,
                                                                   QLatin1Char('0')).toUpper()))
            return u"bad CRC"_s;
    }
    return {};
}

// Returns an empty string when the code is accepted, so the tests compare with QString() and a
// failure prints the reason. The ASCII check comes first because the reader behind it counts
// characters, which equal bytes only in ASCII text.
QString lerBRCode(const QString &payload)
{
    for (const QChar c : payload)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return u"a character outside printable ASCII: U+%1"_s.arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
    return lerElementosEstritos(payload, true);
}

// A dynamic code with name, city and location set, which is enough for AsString() to succeed.
// Tests change one thing on it and so know what caused a refusal.
TVIVoPIXQRCodeDinamico dinamico(const QString &url = u"pix.exemplo.com.br/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca25"_s)
{
    TVIVoPIXQRCodeDinamico qr;
    qr.setMerchantName(u"Loja do Teste"_s);
    qr.setMerchantCity(u"Curitiba"_s);
    qr.setURL(url);
    return qr;
}

} // namespace

// Compares the whole text, so the order of the elements, the defaults and the CRC are fixed at
// once. The length 58 of element 26 is 4 + 14 for the identifier and 4 + 36 for the key.
TEST(BRCode, TheCentralBanksStaticExampleIsRebuiltByteForByte)
{
    TVIVoPIXQRCodeEstatico qr;
    qr.setPixKey(u"123e4567-e12b-12d1-a456-426655440000"_s);
    qr.setMerchantName(u"Fulano de Tal"_s);
    qr.setMerchantCity(u"BRASILIA"_s);
    const QString payload = qr.AsString();
    EXPECT_EQ(payload, u"00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
                       u"5913Fulano de Tal6008BRASILIA62070503***63041D3D"_s);
    vx::test::RegistrarPayload(u"manual-estatico"_s, payload);
}

TEST(BRCode, TheCheckValueIsCrc16CcittFalse)
{
    // CalcularCRC16DoPayload gives four hexadecimal digits as text, while Crc16CcittFalse gives
    // the number. Empty text must give the start value.
    EXPECT_EQ(CalcularCRC16DoPayload(u"123456789"_s), u"29B1"_s);
    EXPECT_EQ(CalcularCRC16DoPayload(QString()), u"FFFF"_s);
    EXPECT_EQ(Crc16CcittFalse("123456789"), 0x29B1);
}

TEST(BRCode, ADynamicCodeCarriesTheLocationWithoutItsScheme)
{
    struct Caso
    {
        const char *nome;
        QString url, noCodigo;
    };
    // Blanks around the address go and https is recognised in either case. Only that scheme is
    // dropped: http stays in the code, and its seven characters count towards the length of the
    // template.
    const Caso casos[] = {
        {"https removed", u"https://pix.exemplo.com.br/qr/v2/abc"_s, u"pix.exemplo.com.br/qr/v2/abc"_s},
        {"HTTPS in capitals removed", u"  HTTPS://pix.exemplo.com.br/qr/x "_s, u"pix.exemplo.com.br/qr/x"_s},
        {"another scheme stays whole", u"http://pix.exemplo.com.br/qr/y"_s, u"http://pix.exemplo.com.br/qr/y"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TVIVoPIXQRCodeDinamico qr = dinamico(c.url);
        const QString payload = qr.AsString();
        const auto e = elementos(payload);
        // Two elements in a row: 00 with value 01, then 01 with value 12, which is what a dynamic
        // code carries unless another method is set.
        EXPECT_TRUE(payload.startsWith(u"000201010212"_s)) << payload.toStdString();
        EXPECT_EQ(e.value(u"53"_s), u"986"_s);
        EXPECT_EQ(e.value(u"58"_s), u"BR"_s);
        // With no TxId set, element 62 still appears and holds element 05 with three asterisks.
        EXPECT_EQ(e.value(u"62"_s), u"0503***"_s);
        const auto conta = elementos(e.value(u"26"_s));
        EXPECT_EQ(conta.value(u"00"_s), u"br.gov.bcb.pix"_s);
        EXPECT_EQ(conta.value(u"25"_s), c.noCodigo);
        EXPECT_FALSE(e.contains(u"54"_s));
        // The last eight characters are the CRC element: ID 63, length 04 and four digits. The
        // check value on the next line is taken over the text up to and including 6304.
        EXPECT_EQ(payload.mid(payload.size() - 8, 4), u"6304"_s);
        EXPECT_EQ(payload.right(4), CalcularCRC16DoPayload(payload.left(payload.size() - 4)));
        EXPECT_EQ(payload.right(4), payload.right(4).toUpper());
        vx::test::RegistrarPayload(QString::fromLatin1(c.nome), payload);
    }
}

TEST(BRCode, NamesAndCitiesAreCutAndMadePlain)
{
    struct Caso
    {
        const char *nome;
        QString recebedor, cidade, nomeNoCodigo, cidadeNoCodigo;
    };
    // A name holds 25 characters and a city 15, so "Ltda MEx" is cut to "Ltd" and "Pinhais" to
    // "Pi". Each symbol becomes one blank and \r\n becomes two. Trimming comes before folding: the
    // star at the end of "Café № 1 ★" is still there when blanks are trimmed and leaves a blank
    // behind.
    const Caso casos[] = {
        {"30 characters with accents", u"Padaria São João Açaí Ltda ME"_s + u"x"_s, u"São José dos Pinhais"_s,
         u"Padaria Sao Joao Acai Ltd"_s, u"Sao Jose dos Pi"_s},
        {"blanks around trimmed first", u"   Mercado Ítalo  "_s, u" Maringá "_s, u"Mercado Italo"_s, u"Maringa"_s},
        {"symbols outside ASCII become blanks", u"Café № 1 ★"_s, u"Brasília"_s, u"Cafe   1  "_s, u"Brasilia"_s},
        {"line breaks and tabs become blanks", u"Bar\nda\r\nEsquina\t1\b"_s, u"Ponta\nGrossa"_s, u"Bar da  Esquina 1 "_s,
         u"Ponta Grossa"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TVIVoPIXQRCodeDinamico qr = dinamico();
        qr.setMerchantName(c.recebedor);
        qr.setMerchantCity(c.cidade);
        // The getters already return the folded and cut text, so what a caller reads back is what
        // the payload will carry.
        EXPECT_EQ(qr.MerchantName(), c.nomeNoCodigo);
        EXPECT_EQ(qr.MerchantCity(), c.cidadeNoCodigo);
        const QString payload = qr.AsString();
        EXPECT_EQ(elementos(payload).value(u"59"_s), c.nomeNoCodigo.trimmed().isEmpty() ? QString() : c.nomeNoCodigo);
        vx::test::RegistrarPayload(QString::fromLatin1(c.nome), payload);
    }
}

TEST(BRCode, TheIndependentCrcHasThePublishedCheckValue)
{
    // The routine written here is checked against the known value first; lerBRCode relies on it to
    // judge the CRC of the codes.
    EXPECT_EQ(crcIndependente("123456789"), 0x29B1);
    EXPECT_EQ(crcIndependente(QByteArray()), 0xFFFF);
}

// Free text differs from names in two ways: it is trimmed after folding, so symbols at the end
// leave no blanks, and text that is too long is refused and not cut.
TEST(BRCode, FreeTextIsFoldedToAsciiAsNamesAre)
{
    struct Caso
    {
        const char *nome;
        QString informado, noCodigo;
    };
    // In "Café ☕ 😀 ok" the three blanks and the two symbols give five blanks. The second symbol
    // takes four bytes, and two units in a QString, but still becomes a single blank.
    const Caso casos[] = {
        {"accents and a dash", u"Pedido nº 42 – açaí"_s, u"Pedido n  42   acai"_s},
        {"a line break becomes a blank", u" Mesa 4\nConta 2 "_s, u"Mesa 4 Conta 2"_s},
        {"a letter of four bytes", u"Café ☕ 😀 ok"_s, u"Cafe     ok"_s},
        // The symbols at the end fold to blanks, which are not kept: the
        // element read back is the element written.
        {"symbols at the end leave no blanks", u"Café ação ☕ 中文"_s, u"Cafe acao"_s},
        {"symbols at both ends", u"★ Mesa 4 ☕"_s, u"Mesa 4"_s},
        // 18 bytes of identifier, 18 of key, 4 of ID and length: 59 bytes
        // of text make the template 99.
        {"59 letters fill the template", QString(58, u'ç') + u"a"_s, QString(58, u'c') + u"a"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TVIVoPIXQRCodeEstatico qr;
        qr.setPixKey(u"+5541999998888"_s);
        qr.setMerchantName(u"Padaria São João\nCentro"_s);
        qr.setMerchantCity(u"Maringá"_s);
        qr.setAdditionalInfo(c.informado);
        const QString payload = qr.AsString();
        // The strict reader goes first and has to accept the code as a whole; the walk over bytes
        // then gives the values to compare.
        EXPECT_EQ(lerBRCode(payload), QString()) << payload.toStdString();
        const auto topo = elementosEmBytes(payload);
        EXPECT_EQ(topo.value(u"59"_s), u"Padaria Sao Joao Centro"_s);
        EXPECT_EQ(topo.value(u"60"_s), u"Maringa"_s);
        EXPECT_EQ(elementosEmBytes(topo.value(u"26"_s)).value(u"02"_s), c.noCodigo);
        // The length written is the length of the text, which ends the template.
        const QString conta = topo.value(u"26"_s);
        EXPECT_TRUE(conta.endsWith(u"02"_s + u"%1"_s.arg(c.noCodigo.toUtf8().size(), 2, 10, QLatin1Char('0')) + c.noCodigo))
            << conta.toStdString();
        EXPECT_FALSE(payload.contains(u'\n'));

        TVIVoPIXQRCodeEstatico lido;
        // Reading and writing again must give the same text. A blank lost or gained at the end of
        // the free text would change a length and the CRC with it.
        lido.setAsString(payload);
        EXPECT_EQ(lido.AdditionalInfo(), c.noCodigo);
        EXPECT_EQ(lido.AsString(), payload);
        vx::test::RegistrarPayload(QString::fromLatin1(c.nome), payload);
    }
    // Sixty letters: a template of 100.
    TVIVoPIXQRCodeEstatico grande;
    grande.setPixKey(u"+5541999998888"_s);
    grande.setMerchantName(u"Padaria"_s);
    grande.setMerchantCity(u"Maringa"_s);
    // Sixty letters fold to sixty bytes, and 18 + 18 + 4 + 60 is 100, one more than two digits of
    // length can say.
    grande.setAdditionalInfo(QString(60, u'ç'));
    try {
        grande.AsString();
        FAIL() << "a template of 100 bytes was written";
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"O tamanho máximo para conteúdo EMV é 99"_s);
    }
    TVIVoEMVList lista;
    // The list does not fold its values, so ç keeps its two bytes: 49 of them and one a make 99.
    // The text has only 50 characters, yet the length written is 99.
    lista.SetValueID(2, QString(49, u'ç') + u"a"_s);
    EXPECT_EQ(lista.AsString(), u"0299"_s + QString(49, u'ç') + u"a"_s);
    try {
        // Fifty characters but 100 bytes. The list refuses the value as soon as it is set, before
        // any text is built.
        lista.SetValueID(2, QString(50, u'ç'));
        FAIL() << "100 bytes were taken";
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"O tamanho máximo para conteúdo EMV é 99"_s);
    }
}

// A key or an address folded would be another one: outside ASCII, refused.
TEST(BRCode, KeyOrAddressOutsideAsciiIsRefused)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> escrever;
        const char *mensagem;
    };
    // The first case throws in setPixKey. The second throws inside dinamico(), when the address is
    // set, so the code it would return is not needed.
    const Caso casos[] = {
        {"e-mail key with an accent", [] { TVIVoPIXQRCodeEstatico qr; qr.setPixKey(u"joão@exemplo.com.br"_s); },
         "Chave PIX com caracteres acentuados ou especiais: joão@exemplo.com.br"},
        {"address with an accent", [] { dinamico(u"pix.exemplo.com.br/cobrança/9d36b84f"_s); },
         "URL do PIX com caracteres acentuados ou especiais: pix.exemplo.com.br/cobrança/9d36b84f"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.escrever();
            ADD_FAILURE() << "taken";
        } catch (const EVIVoPixException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
    // Even when the code is told to ignore its soft checks.
    TVIVoPIXQRCodeEstatico qr;
    // The flag lets a missing name pass, but not this: a folded key would be a different key, so
    // there is nothing acceptable to write.
    qr.IgnoreErrors = true;
    EXPECT_THROW(qr.setPixKey(u"joão@exemplo.com.br"_s), EVIVoPixException);
}

// Every text a shop may type, in every field, gives a code the outside
// reader takes; an amount under one cent is refused rather than written as
// an element of zero.
TEST(BRCode, EveryFieldGivesACodeAnOutsideReaderTakes)
{
    // Accents, symbols and punctuation are given to the fields together and the result is read by
    // lerBRCode, which refuses characters outside printable ASCII, empty elements, wrong lengths
    // and a wrong CRC.
    TVIVoPIXQRCodeEstatico qr;
    qr.setPixKey(u"loja@exemplo.com.br"_s);
    qr.setMerchantName(u"Açougue e Padaria Irmãos"_s);
    qr.setMerchantCity(u"São José dos Pinhais"_s);
    qr.setAdditionalInfo(u"Pedido nº 7 — pão de queijo, café e açúcar"_s);
    qr.setCountryCode(u"bé"_s);
    qr.setPostalCode(u"83.005-000"_s);
    // Raw amounts count ten-thousandths, so 1234500 is 123.45.
    qr.setTransactionAmount(Currency::fromRaw(1234500));
    qr.setTxId(u"PEDIDO7"_s);
    const QString payload = qr.AsString();
    EXPECT_EQ(lerBRCode(payload), QString()) << payload.toStdString();
    vx::test::RegistrarPayload(u"every field"_s, payload);

    // A refused amount is said and leaves no element: the payer would
    // otherwise type any amount he likes.
    struct CasoValor
    {
        const char *nome;
        qint64 bruto; // ten-thousandths of a real
        const char *elemento; // null: refused with `recusa`
        const char *recusa;
    };
    // The line runs between 49 and 50: 0.0049 would round to nothing and is refused, while 0.0050
    // rounds up to one cent. The negative amounts have a message of their own, also when they are
    // smaller than a cent.
    const CasoValor valores[] = {
        {"0,004 is under a cent", 40, nullptr, "O valor do PIX (0,0040) é menor que um centavo."},
        {"0,0049 is under a cent", 49, nullptr, "O valor do PIX (0,0049) é menor que um centavo."},
        {"0,0001 is under a cent", 1, nullptr, "O valor do PIX (0,0001) é menor que um centavo."},
        {"-1,00 is negative", -10000, nullptr, "O valor do PIX (-1,00) não pode ser negativo."},
        {"-0,004 is negative", -40, nullptr, "O valor do PIX (-0,0040) não pode ser negativo."},
        {"0,005 rounds to a cent", 50, "54040.01", nullptr},
        {"0,01 is a cent", 100, "54040.01", nullptr},
    };
    for (const CasoValor &c : valores) {
        SCOPED_TRACE(c.nome);
        // A fresh code for each amount, so that a refused one cannot leave the element of an
        // earlier case behind.
        TVIVoPIXQRCodeDinamico d = dinamico();
        if (!c.elemento) {
            try {
                d.setTransactionAmount(Currency::fromRaw(c.bruto));
                ADD_FAILURE() << "taken";
            } catch (const EVIVoPixException &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.recusa));
            }
            // After the refusal the code can still be written, but as a code without an amount. A
            // caller therefore must not swallow the exception and show the code anyway.
            EXPECT_FALSE(elementos(d.AsString()).contains(u"54"_s));
            // The charge component refuses it too, naming it in its log.
            TVIVoPixCD cd;
            cd.Recebedor().setNome(u"Loja do Teste"_s);
            cd.Recebedor().setCidade(u"Curitiba"_s);
            try {
                cd.GerarQRCodeDinamico(u"pix.exemplo.com.br/qr/v2/9d36b84fc70b478fb95c12729b90ca25"_s, {},
                                       Currency::fromRaw(c.bruto));
                ADD_FAILURE() << "the component took it";
            } catch (const EVIVoPixException &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.recusa));
            }
            // The refused amounts end here, as the part below needs an element to look for.
            continue;
        }
        d.setTransactionAmount(Currency::fromRaw(c.bruto));
        const QString codigo = d.AsString();
        // 54040.01 is ID 54, length 04 and value 0.01.
        EXPECT_TRUE(codigo.contains(QString::fromLatin1(c.elemento))) << codigo.toStdString();
        EXPECT_EQ(lerBRCode(codigo), QString()) << codigo.toStdString();
        vx::test::RegistrarPayload(QString::fromLatin1(c.nome), codigo);
    }
}

TEST(BRCode, AmountsAndTheirAbsence)
{
    struct Caso
    {
        const char *nome;
        Currency valor;
        QString elemento; // empty: no element 54
    };
    // Raw 12345000 is 1234.50, seven characters, hence 5407. Raw 1050 is 0.105, which becomes
    // 0.11. Zero is not refused as 0.0001 is: it means a code without an amount.
    const Caso casos[] = {
        {"10 is 10.00", Currency::fromInt(10), u"540510.00"_s},
        {"1234.5 is 1234.50", Currency::fromRaw(12345000), u"54071234.50"_s},
        {"half a cent rounds away from zero", Currency::fromRaw(1050), u"54040.11"_s},
        {"0 removes it", Currency(), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TVIVoPIXQRCodeDinamico qr = dinamico();
        // An amount of 99 is set first so that the next call has something to replace. For the
        // case of zero this shows that the element is removed, not merely never written.
        qr.setTransactionAmount(Currency::fromInt(99));
        qr.setTransactionAmount(c.valor);
        const QString payload = qr.AsString();
        if (c.elemento.isEmpty())
            EXPECT_FALSE(elementos(payload).contains(u"54"_s));
        else
            EXPECT_TRUE(payload.contains(c.elemento)) << payload.toStdString();
        vx::test::RegistrarPayload(QString::fromLatin1(c.nome), payload);
    }
}

TEST(BRCode, TheLimitsOfTheFormat)
{
    TVIVoEMVList lista;
    // Ninety-nine is the largest length two digits can hold, so this value is taken and one more
    // character is refused.
    lista.SetValueID(5, QString(99, u'a'));
    EXPECT_EQ(lista.AsString(), u"0599"_s + QString(99, u'a'));
    try {
        lista.SetValueID(6, QString(100, u'a'));
        FAIL() << "a value of 100 characters was taken";
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"O tamanho máximo para conteúdo EMV é 99"_s);
    }
    try {
        // IDs have two digits too. The limit holds for reading a value as well as for setting one.
        lista.GetValueID(100);
        FAIL() << "ID 100 was taken";
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"O ID máximo para EMV é 99"_s);
    }

    // The merchant account template: 18 characters of identifier, 4 of the
    // URL's ID and length, so a location of 78 makes it 100.
    for (const bool ignorar : {false, true}) {
        SCOPED_TRACE(ignorar ? "IgnoreErrors" : "strict");
        TVIVoPIXQRCodeDinamico longo = dinamico(u"https://"_s + QString(78, u'x'));
        longo.IgnoreErrors = ignorar;
        try {
            longo.AsString();
            FAIL() << "a template of 100 characters was written";
        } catch (const EVIVoPixException &e) {
            EXPECT_EQ(e.message(), u"O tamanho máximo para conteúdo EMV é 99"_s);
        }
    }
    // One letter fewer gives 18 + 4 + 77 = 99, the longest location that fits.
    TVIVoPIXQRCodeDinamico cabe = dinamico(QString(77, u'x'));
    const QString payload = cabe.AsString();
    EXPECT_EQ(elementos(payload).value(u"26"_s).size(), 99);
    vx::test::RegistrarPayload(u"modelo de 99"_s, payload);
}

TEST(BRCode, AReadPayloadIsWrittenBackTheSame)
{
    TVIVoPIXQRCodeDinamico origem = dinamico();
    origem.setTransactionAmount(Currency::fromRaw(105000));
    origem.setPostalCode(u"80010-000"_s);
    // Thirty characters, as a dynamic code takes no TxId shorter than 26.
    origem.setTxId(u"AbCdEfGhIjKlMnOpQrStUvWxYz0123"_s);
    const QString payload = origem.AsString();
    vx::test::RegistrarPayload(u"ida e volta"_s, payload);

    // The plain base class reads the code, so the fields must be recoverable without knowing that
    // a dynamic code wrote them.
    TVIVoBRCode lido;
    lido.setAsString(payload);
    EXPECT_EQ(lido.MerchantName(), u"Loja do Teste"_s);
    EXPECT_EQ(lido.TransactionAmount(), Currency::fromRaw(105000));
    EXPECT_EQ(lido.TxId(), u"AbCdEfGhIjKlMnOpQrStUvWxYz0123"_s);
    // The dash was dropped when the postal code was set; only digits are in the payload.
    EXPECT_EQ(lido.PostalCode(), u"80010000"_s);
    // A wrong CRC is put in on purpose. AsString() must work it out again and not write the one it
    // was given.
    lido.setCRC16(u"0000"_s);
    EXPECT_EQ(lido.AsString(), payload) << "every element but the CRC is kept, and the CRC is recomputed";

    TVIVoBRCode sem52;
    // This text has no elements 52, 62 or 63. It is still read, so the reader does not insist on a
    // CRC element.
    sem52.setAsString(u"0002015802BR5913Fulano de Tal6008BRASILIA"_s);
    // Element 52 gets its default of 0000 when the text has none, while the TxId does not get its
    // own default back.
    EXPECT_EQ(sem52.GetValueID(52), u"0000"_s);
    EXPECT_TRUE(sem52.TxId().isEmpty()) << "no element 62: the default TxId is gone";
}

TEST(BRCode, SoftErrorsAndTheirSuppression)
{
    // The name is the only required field left out, so the message has to name it.
    TVIVoPIXQRCodeDinamico semNome;
    semNome.setMerchantCity(u"Curitiba"_s);
    semNome.setURL(u"pix.exemplo.com.br/x"_s);
    try {
        semNome.AsString();
        FAIL();
    } catch (const EVIVoPixException &e) {
        EXPECT_EQ(e.message(), u"Campo obrigatório, não informado: MerchantName"_s);
    }
    semNome.IgnoreErrors = true;
    const QString payload = semNome.AsString();
    // With the flag on, the missing name is left out altogether and not written as an element of
    // length zero.
    EXPECT_FALSE(elementos(payload).contains(u"59"_s));

    struct Caso
    {
        const char *nome;
        std::function<void(TVIVoBRCode &)> passo;
        QString mensagem;
    };
    // The steps take the base class, but the loop below passes static codes only, which is what
    // makes the two static_casts valid. A step added here may rely on that as well. The case
    // without a key sets name and city first, so that the key is the one field missing.
    const Caso casos[] = {
        {"invalid key", [](TVIVoBRCode &c) { static_cast<TVIVoPIXQRCodeEstatico &>(c).setPixKey(u"nada"_s); },
         u"Chave Inválida: nada"_s},
        {"static TxId over 25", [](TVIVoBRCode &c) { c.setTxId(QString(26, u'A')); }, u"Chave TxId excede 25 Caracteres"_s},
        {"static TxId with a dash", [](TVIVoBRCode &c) { c.setTxId(u"pedido-12"_s); }, u"Caracteres inválidos no TxId"_s},
        {"ISPB out of range", [](TVIVoBRCode &c) { static_cast<TVIVoPIXQRCodeEstatico &>(c).setPss(100000000); },
         u"Código ISPB fora da Faixa, 0-99999999"_s},
        {"static without key", [](TVIVoBRCode &c) { c.setMerchantName(u"X"_s), c.setMerchantCity(u"Y"_s), c.AsString(); },
         u"Campo obrigatório, não informado: PixKey"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TVIVoPIXQRCodeEstatico qr;
        try {
            c.passo(qr);
            ADD_FAILURE() << "nothing raised";
        } catch (const EVIVoPixException &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
        // The same step on a new object with the flag on must pass, which is what makes these
        // errors soft.
        TVIVoPIXQRCodeEstatico tolerante;
        tolerante.IgnoreErrors = true;
        EXPECT_NO_THROW(c.passo(tolerante));
    }

    // The length rules of the two kinds meet without overlapping: a static code takes at most 25
    // characters and a dynamic one at least 26.
    TVIVoPIXQRCodeDinamico curto = dinamico();
    EXPECT_THROW(curto.setTxId(QString(25, u'A')), EVIVoPixException);
    EXPECT_NO_THROW(curto.setTxId(QString(26, u'A')));

    TVIVoPIXQRCodeEstatico mcc;
    for (const int ok : {0, 100, 9999})
        EXPECT_NO_THROW(mcc.setMerchantCategoryCode(ok)) << ok;
    // Set after the good values, so those were taken by a strict object. The bad ones are refused
    // even with the flag: 50 lies between 0 and 100, and 10000 has five digits.
    mcc.IgnoreErrors = true;
    for (const int ruim : {50, 10000})
        EXPECT_THROW(mcc.setMerchantCategoryCode(ruim), EVIVoPixException) << "always raised: " << ruim;
}

TEST(BRCode, AStaticCodeWithAmountInfoAndIspb)
{
    // Fills the optional parts of the account template: key in 01, free text in 02 and ISPB in 03.
    TVIVoPIXQRCodeEstatico qr;
    qr.setPixKey(u"+5541999998888"_s);
    EXPECT_EQ(qr.PixKeyType(), TVIVoPIXTipoChave::tchCelular);
    qr.setAdditionalInfo(u" Pedido 42 "_s);
    // The ISPB is written with eight digits, so 1234 becomes 00001234.
    qr.setPss(1234);
    qr.setMerchantName(u"Mercearia"_s);
    qr.setMerchantCity(u"Londrina"_s);
    qr.setTransactionAmount(Currency::fromRaw(27500));
    qr.setTxId(u"PEDIDO42"_s);
    const QString payload = qr.AsString();
    // Element 26 is taken apart a second time, because 01 inside the template is the key while 01
    // at the top level is something else.
    const auto conta = elementos(elementos(payload).value(u"26"_s));
    EXPECT_EQ(conta.value(u"01"_s), u"+5541999998888"_s);
    EXPECT_EQ(conta.value(u"02"_s), u"Pedido 42"_s);
    EXPECT_EQ(conta.value(u"03"_s), u"00001234"_s);
    EXPECT_FALSE(elementos(payload).contains(u"01"_s)) << "a static code has no element 01";
    vx::test::RegistrarPayload(u"estatico completo"_s, payload);
}

TEST(BRCode, ElementTextsAreChecked)
{
    TVIVoEMVList lista;
    // The last: a length of one byte ends inside a letter of two.
    for (const QString &ruim : {u"0A02xx"_s, u"0000"_s, u"00AB12"_s, u"0001ç"_s}) {
        SCOPED_TRACE(ruim.toStdString());
        try {
            lista.setAsString(ruim);
            ADD_FAILURE() << "read";
        } catch (const EVIVoPixException &e) {
            EXPECT_EQ(e.message(), u"String EMV inválida"_s);
        }
    }
    TVIVoTLV tlv;
    tlv.setAsString(u"5802BR"_s);
    EXPECT_EQ(tlv.T, 58);
    EXPECT_EQ(tlv.V(), u"BR"_s);
    // The length says three but two characters follow. A good element was read just before, so the
    // next checks show that none of it stays behind.
    EXPECT_THROW(tlv.setAsString(u"5803BR"_s), EVIVoPixException);
    EXPECT_EQ(tlv.T, 0) << "a failed read clears the element";
    EXPECT_TRUE(tlv.V().isEmpty());
    // A single element cuts a value that is too long, where the list's SetValueID refuses it.
    tlv.setV(QString(120, u'z'));
    EXPECT_EQ(tlv.L(), 99);
    // Sixty letters are 120 bytes. Forty-nine of them take 98, and half of the next would fill
    // byte 99, so the cut stops at 98.
    tlv.setV(QString(60, u'ç'));
    EXPECT_EQ(tlv.L(), 98) << "whole letters of two bytes, no more than 99 bytes";
    EXPECT_EQ(tlv.V(), QString(49, u'ç'));
}

TEST(BRCode, EachRequiredFieldIsNamedWhenMissing)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TVIVoPIXQRCodeDinamico &)> tirar;
        QString campo;
    };
    // An empty value takes the element out. The location sits inside the account template, under
    // ID 25, so it is removed there and not at the top level.
    const Caso casos[] = {
        {"no location", [](TVIVoPIXQRCodeDinamico &c) { c.MerchantAccountInformation().SetValueID(25, {}); }, u"URL"_s},
        {"no format indicator", [](TVIVoPIXQRCodeDinamico &c) { c.SetValueID(0, {}); }, u"PayloadFormatIndicator"_s},
        {"no category", [](TVIVoPIXQRCodeDinamico &c) { c.SetValueID(52, {}); }, u"MerchantCategoryCode"_s},
        {"no currency", [](TVIVoPIXQRCodeDinamico &c) { c.SetValueID(53, {}); }, u"TransactionCurrency"_s},
        {"no country", [](TVIVoPIXQRCodeDinamico &c) { c.SetValueID(58, {}); }, u"CountryCode"_s},
        {"no name", [](TVIVoPIXQRCodeDinamico &c) { c.setMerchantName({}); }, u"MerchantName"_s},
        {"no city", [](TVIVoPIXQRCodeDinamico &c) { c.setMerchantCity({}); }, u"MerchantCity"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new complete code for each case, so exactly one field is missing and the message can
        // name only that one.
        TVIVoPIXQRCodeDinamico qr = dinamico();
        c.tirar(qr);
        try {
            qr.AsString();
            ADD_FAILURE() << "built";
        } catch (const EVIVoPixException &e) {
            EXPECT_EQ(e.message(), u"Campo obrigatório, não informado: "_s + c.campo);
        }
        // The same object is written again with the flag on: the refusal before must not have left
        // it unusable.
        qr.IgnoreErrors = true;
        EXPECT_NO_THROW(qr.AsString());
    }
}

TEST(BRCode, TheOtherTemplatesAndTheSmallFields)
{
    // Sets the less common fields on one code, which the strict reader must still accept, then
    // checks how single setters fill or cut their values.
    TVIVoPIXQRCodeDinamico qr = dinamico(u"pix.exemplo.com.br/qr/1"_s);
    // Only one element is set here and in the template below, yet both come out with an element 00
    // in front, br.com.other, of 12 characters.
    qr.OtherMerchantAccountInformation().SetValueID(1, u"outra"_s);
    qr.UnreservedTemplates().SetValueID(5, u"livre"_s);
    qr.setMerchantAccountInformationCards(u"12345678901234567"_s);
    qr.setCountryCode(u"b"_s);
    // Replaces the 12 a dynamic code starts with.
    qr.setPointOfInformationMethod(11);
    qr.setPostalCode(u"80.010-000"_s);
    const QString payload = qr.AsString();
    const auto e = elementos(payload);
    EXPECT_EQ(e.value(u"01"_s), u"11"_s);
    EXPECT_EQ(e.value(u"14"_s), u"12345678901234"_s) << "its first 14 characters";
    EXPECT_EQ(e.value(u"27"_s), u"0012br.com.other0105outra"_s);
    EXPECT_EQ(e.value(u"80"_s), u"0012br.com.other0505livre"_s);
    EXPECT_EQ(e.value(u"58"_s), u"B "_s) << "padded with a blank, upper case";
    EXPECT_EQ(e.value(u"61"_s), u"80010000"_s);
    EXPECT_EQ(lerBRCode(payload), QString()) << payload.toStdString();
    qr.setCountryCode(u"bra"_s);
    EXPECT_EQ(qr.CountryCode(), u"BR"_s) << "cut to two";
    qr.setPayloadFormatIndicator(1);
    EXPECT_EQ(qr.GetValueID(0), u"01"_s);
    qr.setTransactionCurrency(986);
    EXPECT_EQ(qr.TransactionCurrency(), 986);
    // A check value that is too short gets zeros in front and one that is too long keeps its first
    // four digits, so four are always held.
    qr.setCRC16(u"1A"_s);
    EXPECT_EQ(qr.CRC16(), u"001A"_s);
    qr.setCRC16(u"12345"_s);
    EXPECT_EQ(qr.CRC16(), u"1234"_s);

    TVIVoPIXQRCodeDinamico copia;
    // Set before the copy, to show that Assign carries the flag over along with the elements.
    qr.IgnoreErrors = true;
    copia.Assign(qr);
    EXPECT_TRUE(copia.IgnoreErrors);
    EXPECT_EQ(copia.AsString(), qr.AsString());
    // Clear brings back the defaults of a dynamic code, 01 among them, and empties the extra
    // templates. The TxId reads *** again although 62 is not among the keys, so itens() does not
    // list that template.
    copia.Clear();
    EXPECT_EQ(copia.itens().keys(), QStringList({u"00"_s, u"01"_s, u"52"_s, u"53"_s, u"58"_s}));
    EXPECT_EQ(copia.TxId(), u"***"_s);
    EXPECT_FALSE(copia.OtherMerchantAccountInformation().temElementos());

    TVIVoPIXQRCodeEstatico estatico;
    EXPECT_EQ(estatico.itens().keys(), QStringList({u"00"_s, u"52"_s, u"53"_s, u"58"_s})) << "a static code has no 01";
    estatico.setPss(1234);
    // Set to a real value first, so that the zero has an element to remove.
    estatico.setPss(0);
    EXPECT_FALSE(estatico.MerchantAccountInformation().itens().contains(u"03"_s)) << "0 removes it";
}
