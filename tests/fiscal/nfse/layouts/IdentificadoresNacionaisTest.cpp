// The national standard's DPS ids and NFS-e keys: built as tables of cases,
// the check digit against Python's own computation, a part too long stopped
// with its code, and the checks a key or id passes before a URL holds it.
#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace vx::nfse::nacional;
using namespace Qt::StringLiterals;

TEST(IdentificadoresNacionais, DpsIdsAreBuiltOrStoppedNeverCut)
{
    // Each row fills either chave or codigo. The expected value is written in its parts: 7 digits
    // of city, 1 for the document type (2 for a CNPJ, 1 for a CPF), 14 of document, 5 of series
    // and 15 of number, 42 in all. Punctuation is dropped and short parts are padded with zeros on
    // the left, so the CPF 529.982.247-25 becomes 00052998224725.
    struct Caso
    {
        const char *nome;
        QString cidade, doc, numero, serie;
        QString chave, codigo;
    } casos[] = {
        {"CNPJ", u"3550308"_s, u"11.222.333/0001-81"_s, u"1024"_s, u"12"_s,
         u"3550308" u"2" u"11222333000181" u"00012" u"000000000001024"_s, {}},
        {"série com letra", u"3550308"_s, u"11222333000181"_s, u"1024"_s, u"A1"_s, {}, u"X128"_s},
        {"número com letra", u"3550308"_s, u"11222333000181"_s, u"10A"_s, u"1"_s, {}, u"X127"_s},
        {"CPF", u"3550308"_s, u"529.982.247-25"_s, u"7"_s, u"1"_s,
         u"3550308" u"1" u"00052998224725" u"00001" u"000000000000007"_s, {}},
        {"15 dígitos", u"3550308"_s, u"11222333000181"_s, u"123456789012345"_s, u"1"_s,
         u"3550308" u"2" u"11222333000181" u"00001" u"123456789012345"_s, {}},
        {"16 dígitos", u"3550308"_s, u"11222333000181"_s, u"1234567890123456"_s, u"1"_s, {}, u"X127"_s},
        {"série longa", u"3550308"_s, u"11222333000181"_s, u"1"_s, u"123456"_s, {}, u"X128"_s},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const TIdentificador id = MontarIdDPS(k.cidade, k.doc, k.numero, k.serie);
        EXPECT_EQ(id.Codigo, k.codigo);
        // On a stopped row chave is empty, so this also proves that no partial id comes back
        // beside the error code.
        EXPECT_EQ(id.Valor, k.chave);
        if (k.codigo.isEmpty()) {
            EXPECT_EQ(id.Valor.size(), 42);
            // The builder returns the 42 digits without the "DPS" prefix, while the checker
            // expects it, so the prefix is joined here.
            EXPECT_EQ(MotivoDoIdDPSInvalido(u"DPS"_s + id.Valor), QString()) << id.Valor.toStdString();
        } else {
            EXPECT_FALSE(id.Mensagem.isEmpty());
        }
    }
    // Two numbers that differ only past the 15th digit no longer share an id.
    EXPECT_FALSE(MontarIdDPS(u"3550308"_s, u"11222333000181"_s, u"1234567890123451"_s, u"1"_s).Valido());
    // The message has to quote the refused number whole, not a shortened form of it.
    EXPECT_TRUE(MontarIdDPS(u"3550308"_s, u"11222333000181"_s, u"1234567890123456"_s, u"1"_s)
                    .Mensagem.contains(u"1234567890123456"_s));
}

TEST(IdentificadoresNacionais, NfseKeysCarryTheCheckDigitPythonComputes)
{
    const QDateTime processamento(QDate(2026, 12, 30), QTime(9, 0));
    QStringList chaves;
    // The rows cover a CNPJ, a CPF, a number that fills all 13 places and a dfe of zero.
    for (const auto &[doc, numero, dfe] :
         {std::tuple{u"11222333000181"_s, u"77"_s, qint64(123456789)}, std::tuple{u"52998224725"_s, u"1"_s, qint64(1)},
          std::tuple{u"11222333000181"_s, u"9999999999999"_s, qint64(0)}}) {
        const TIdentificador id = MontarIdNFSe(u"3550308"_s, 1, doc, numero, processamento, dfe);
        // These two are ASSERTs because the slices below, and the edit of position 49 further
        // down, need a full 50-character key.
        ASSERT_TRUE(id.Valido()) << id.Mensagem.toStdString();
        ASSERT_EQ(id.Valor.size(), 50);
        EXPECT_EQ(id.Valor.mid(23, 13), numero.rightJustified(13, u'0'));
        // Year and month come as two digits each, so December 2026 gives 2612.
        EXPECT_EQ(id.Valor.mid(36, 4), u"2612"_s);
        EXPECT_EQ(MotivoDaChaveInvalida(id.Valor), QString());
        chaves << id.Valor;
    }
    // The check digits, computed by Python over the same 49 digits.
    const QStringList argumentos = QStringList{u"-c"_s, u"import sys\n"
                                                      u"for k in sys.argv[1:]:\n"
                                                      u"    b=k[:49]; s=sum(int(c)*(2+i%8) for i,c in enumerate(reversed(b))); r=s%11\n"
                                                      u"    print(b+str(0 if r<2 else 11-r))"_s}
                                   + chaves;
    // The script drops each key's last digit and works it out again with weights 2 to 9 repeating
    // from the right; a remainder of 0 or 1 gives 0. It needs python3 to be runnable.
    const QString python = vx::test::programOutput(u"python3"_s, argumentos);
    // Trimming removes the final newline, which would otherwise add an empty item to the split
    // list.
    EXPECT_EQ(python.trimmed().split(u'\n'), chaves);

    QString trocada = chaves.first();
    // Adding 1 modulo 10 turns 9 into 0, so the result is still a digit but never the same one.
    // Length and digits stay right, and only the check digit can refuse the key.
    trocada[49] = QChar(u'0' + (trocada.at(49).digitValue() + 1) % 10);
    struct Caso
    {
        const char *nome;
        QString chave;
        // A fragment of the expected reason, so that a key refused for another cause fails the
        // test. The path row is exactly 50 characters long (6 + 44), so length alone can't stop
        // it.
        QString trecho;
    } invalidas[] = {
        {"vazia", {}, u"não informada"_s},
        {"49 dígitos", chaves.first().left(49), u"50 dígitos"_s},
        {"com letra", chaves.first().left(49) + u"A"_s, u"50 dígitos"_s},
        {"caminho", u"../../"_s + chaves.first().left(44), u"50 dígitos"_s},
        {"dígito trocado", trocada, u"dígito verificador"_s},
    };
    for (const Caso &k : invalidas)
        EXPECT_TRUE(MotivoDaChaveInvalida(k.chave).contains(k.trecho)) << k.nome;
    // The number has 14 digits, one more than the key's 13 places.
    EXPECT_EQ(MontarIdNFSe(u"3550308"_s, 1, u"11222333000181"_s, u"12345678901234"_s, processamento, 1).Codigo,
              u"X128"_s);
}

TEST(IdentificadoresNacionais, DpsIdsAreCheckedBeforeAUrlHoldsThem)
{
    const QString valido = u"DPS"_s + QString(42, u'1');
    EXPECT_EQ(MotivoDoIdDPSInvalido(valido), QString());
    // In turn: empty, one digit short, wrong prefix, a slash at the right total length, and a
    // lowercase prefix.
    for (const QString &id : {QString(), u"DPS"_s + QString(41, u'1'), u"DPX"_s + QString(42, u'1'),
                              u"DPS"_s + QString(41, u'1') + u"/"_s, u"dps"_s + QString(42, u'1')})
        EXPECT_FALSE(MotivoDoIdDPSInvalido(id).isEmpty()) << id.toStdString();
}
