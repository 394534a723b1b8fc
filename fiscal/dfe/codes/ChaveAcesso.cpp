/*
 * Builds, checks and takes apart the 44-digit access key, and validates other codes a fiscal
 * document carries. GerarChaveAcesso joins fixed-width fields and closes them with Modulo11;
 * ValidarChave recomputes that digit before it looks at state, month and tax number. The Extrair
 * functions depend on the same positions, so a change in the layout must be made on both sides.
 * Tax numbers, state registrations and GTINs are passed on to ValidarDocumento, and city names are
 * looked up in TabelaMunicipios.
 */
#include "fiscal/dfe/codes/ChaveAcesso.h"

#include <iterator>

#include "core/util/LibCrypto.h"
#include "core/util/TextFold.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/DocumentChecks.h"
#include "fiscal/dfe/codes/TabelaMunicipios.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// Gives exactly `width` characters so that the key fields after it never shift: 7 in width 3 is
// "007". A longer number keeps its leading digits, 1234 becoming "123".
QString fit(qint64 v, int width)
{
    const QString s = QString::number(v).rightJustified(width, u'0');
    return s.left(width);
}

// `from` counts from 1, as the key layout does. A position past the end or a text that is no
// number gives 0, which callers cannot tell from a real 0.
int intAt(const QString &s, int from, int len)
{
    bool ok = false;
    const int v = s.mid(from - 1, len).toInt(&ok);
    return ok ? v : 0;
}

const char *kUFCodes = ".12.27.16.13.29.23.53.32.52.21.51.50.31.15.25.41.26.22.33.24.43.11.14.42.35.28.17.90.91.";
const char *kUFs = ".AC.AL.AP.AM.BA.CE.DF.ES.GO.MA.MT.MS.MG.PA.PB.PR.PE.PI.RJ.RN.RS.RO.RR.SC.SP.SE.TO.EX.";
// Codes whose last digit differs from the one municipioDigit computes: for 220191 it gives 1, yet
// the code ends in 9. ValidarMunicipio and CodigoMunicipioComDigito look here before computing.
const char *kCityExceptions = "|2201919|2202251|2201988|2611533|3117836|3152131|4305871|5203939|5203962|";
// ValidarCodigoPais accepts these before it tries the check digit. Each code keeps four digits
// with its leading zeros, as the search is by text.
const char *kCountryExceptions =
    "|9946|0132|7560|0175|0230|0370|0400|0418|0434|0477|0531|0590|0639|0647|0655|0698|0728|0736|0779|0809|9950|0817|"
    "0833|0850|0876|0884|2291|0906|0973|0990|0981|1015|1058|1082|1112|0310|1155|1198|1279|1457|1414|1490|1511|1546|"
    "1376|1538|7889|1589|1600|1635|5118|7412|1651|1694|1732|1775|8885|1830|1872|1902|1937|1961|1988|1953|1996|2003|"
    "2321|7838|2356|2402|6874|2445|2399|2437|2470|2461|2453|2496|2518|7544|2534|2550|2593|8702|2674|2712|1619|2755|"
    "2810|2852|2895|2917|2933|2976|3018|3050|3093|3131|3174|1504|3379|3255|3298|3344|3310|3417|3450|3514|3557|3573|"
    "3611|3654|3727|3697|3751|3794|3832|3867|3913|3999|1508|3964|4030|4111|4200|4235|4260|4278|4316|4340|4383|4405|"
    "4421|4456|4472|4499|4502|4525|4553|4588|4618|4642|4677|3595|4723|4740|4766|4774|4855|4880|4885|4936|0930|4995|"
    "4901|5053|4944|4952|4979|4985|5010|5070|5088|5177|5215|5258|5282|5312|5355|5380|5428|5487|5568|9970|5665|5738|"
    "5754|5780|5800|5452|5762|5860|5894|5932|5991|6033|6114|6076|9903|6238|6254|6289|6408|6475|6602|6700|6750|6769|"
    "6858|6781|6777|6904|6912|6971|7102|7153|6955|6980|6998|0699|7005|7200|7056|7285|7358|7370|7315|7447|7480|7501|"
    "7595|7600|7641|7676|7706|7722|7765|7803|7919|7820|7951|8001|8109|8052|8150|8206|8230|8249|8273|8281|8311|8338|"
    "8451|8478|5517|8486|8508|8583|8630|8664|8737|8907|6653|8958|";

// The separator on both sides makes only whole entries match: 5 is searched as ".5." and is not
// found inside ".35.". A new entry therefore needs a separator before and after it.
bool listed(const char *list, const QString &item, char sep)
{
    return QString::fromLatin1(list).contains(QChar(sep) + item + QChar(sep));
}

// The service list items, as ranges of their numbers without the dot.
constexpr int kServiceRanges[][2] = {
    {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
    {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
    {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
    {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
    {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
    {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}};

// Forbidden numeric codes: 0, the repeated digits, and the ascending runs.
std::vector<qint64> forbiddenCodes(int digits)
{
    std::vector<qint64> out{0};
    for (int d = 1; d <= 9; ++d)
        out.push_back(QString(digits, QChar(u'0' + d)).toLongLong());
    // The run wraps after 9. With 8 digits, start 3 gives 34567890, and start 0 gives "01234567",
    // kept as 1234567 because codes are compared as numbers.
    for (int start : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        QString s;
        for (int i = 0; i < digits; ++i)
            s += QChar(u'0' + (start + i) % 10);
        out.push_back(s.toLongLong());
    }
    return out;
}

// Expects six digits. Weights 1 and 2 alternate, and a product of two digits counts as the sum of
// its digits. For 355030 the terms are 3, 1, 5, 0, 3 and 0, in all 12, so the digit is 10 - 2 = 8.
int municipioDigit(const QString &six)
{
    static const int weights[] = {1, 2, 1, 2, 1, 2};
    int s = 0;
    for (int i = 0; i < 6; ++i) {
        int p = (six[i].unicode() - u'0') * weights[i];
        s += p >= 10 ? p / 10 + p % 10 : p;
    }
    const int r = s % 10;
    return r == 0 ? 0 : 10 - r;
}

} // namespace

// Weights grow from the rightmost digit and start again after pesoFinal. "123" with weights 2 to 9
// gives 3×2 + 2×3 + 1×4 = 16, remainder 5, digit 6. Remainders 0 and 1 would give 11 and 10, which
// are not single digits, so both give 0. The text must hold digits only, since characters are
// converted without a test.
int Modulo11(const QString &digitos, int pesoInicial, int pesoFinal)
{
    int weight = pesoInicial, sum = 0;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        sum += (digitos[i].unicode() - u'0') * weight;
        weight = weight >= pesoFinal ? pesoInicial : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

QString GerarChaveAcesso(int cUF, const QDate &dataEmissao, const QString &cnpjCpf, int serie, int numero, int tpEmis,
                         int codigo, int modelo, int digitoSite)
{
    // -1 asks for a code of literal zeros, while 0 asks for a random one. The two tests form one
    // chain so that the 0 set for -1 does not trigger the draw.
    if (codigo == -1)
        codigo = 0;
    else if (codigo == 0)
        codigo = GerarCodigoDFe(numero, 8);
    if (codigo < -1)
        codigo = 0;
    // These fields fill digits 1 to 35: state 2, year and month 4, tax number 14, model 2, series
    // 3, number 9, emission type 1. A CPF gets three zeros in front, which
    // ExtrairCNPJCPFChaveAcesso skips again. The date must be valid, as an invalid one writes
    // nothing and would shift the rest.
    QString key = fit(cUF, 2) + dataEmissao.toString(u"yyMM"_s) + TextFold::digitsOnly(cnpjCpf).rightJustified(14, u'0').left(14) +
                  fit(modelo, 2) + fit(serie, 3) + fit(numero, 9) + fit(tpEmis, 1);
    // Digits 36 to 43 hold the code alone, or the site digit and seven digits of code. Both ways
    // the key has 43 digits before its check digit.
    if (digitoSite < 0)
        key += fit(codigo, 8);
    else
        key += fit(digitoSite, 1) + QString::number(codigo).rightJustified(7, u'0').left(7);
    return key + QString::number(Modulo11(key));
}

bool CalcularDigitoChaveAcesso(const QString &primeiros43, int &digito)
{
    // The weights 2 to 9 repeated from the right, written out for 43 positions; the result equals
    // Modulo11 with 2 and 9.
    static const QString weights = u"4329876543298765432987654329876543298765432"_s;
    digito = 0;
    if (primeiros43.size() < 43)
        return false;
    int sum = 0;
    for (int i = 0; i < 43; ++i) {
        const QChar c = primeiros43[i];
        if (c < u'0' || c > u'9')
            return false;
        sum += (c.unicode() - u'0') * (weights[i].unicode() - u'0');
    }
    const int r = sum % 11;
    digito = r < 2 ? 0 : 11 - r;
    // A longer text still sets `digito` from its first 43 digits, but the answer is false.
    return primeiros43.size() == 43;
}

// Accepts a key with spaces or other marks, since only its digits are looked at. An exception from
// one of the checks also counts as an invalid key, so callers need no handler.
bool ValidarChave(const QString &chave, const vx::Clock &clock)
{
    Q_UNUSED(clock);
    try {
        const QString d = TextFold::digitsOnly(chave);
        if (d.size() != 44)
            return false;
        int digit = 0;
        if (!CalcularDigitoChaveAcesso(d.left(43), digit) || digit != d[43].unicode() - u'0')
            return false;
        if (!ValidarCodigoUF(d.left(2).toInt()) || !ValidarAAMM(d.mid(2, 4)))
            return false;
        const QString doc = ExtrairCNPJCPFChaveAcesso(d);
        // The extraction returns 11 digits for a CPF and 14 for a CNPJ, so the length picks the
        // check.
        return doc.size() == 11 ? ValidarCPF(doc) : ValidarCNPJ(doc);
    } catch (...) {
        return false;
    }
}

int GerarCodigoDFe(int numero, int digitos)
{
    qint64 limit = 1;
    for (int i = 0; i < digitos; ++i)
        limit *= 10;
    // For 8 digits this is 99999999, and the remainder below runs from 0 to 99999998. `digitos`
    // must be 1 to 9: 0 would make the divisor zero, and ten digits do not fit the int returned.
    limit -= 1;
    for (;;) {
        quint64 r = 0;
        // RAND_bytes answers 1 on success. Any other answer raises, so the buffer's initial 0 is
        // never used as if it were random.
        if (libcrypto().RAND_bytes(reinterpret_cast<unsigned char *>(&r), sizeof r) != 1)
            throw EVIVoDFeException(u"Não foi possível gerar o código numérico da chave de acesso."_s);
        const int code = int(r % quint64(limit));
        // A refused code is drawn again instead of being adjusted.
        if (ValidarCodigoDFe(code, numero, digitos))
            return code;
    }
}

// A code equal to the document number is refused at any length. The list of forbidden codes
// applies to 7 and 8 digits; for other lengths only 0 is refused as well.
bool ValidarCodigoDFe(int codigo, int numero, int digitos)
{
    if (codigo == numero)
        return false;
    if (digitos != 7 && digitos != 8)
        return codigo != 0;
    for (qint64 f : forbiddenCodes(digitos))
        if (f == codigo)
            return false;
    return true;
}

QString ExtrairModeloChaveAcesso(const QString &chave) { return chave.mid(20, 2); }
int ExtrairUFChaveAcesso(const QString &chave) { return intAt(TextFold::digitsOnly(chave), 1, 2); }

// The key does not say whether its 14-digit field holds a CNPJ or a padded CPF, so this infers it
// from the model, series, emission type and digit 30. A model outside the branches is read as a
// CNPJ.
QString ExtrairCNPJCPFChaveAcesso(const QString &chave)
{
    const QString d = TextFold::digitsOnly(chave);
    const int model = intAt(d, 21, 2);
    const int serie = ExtrairSerieChaveAcesso(d);
    const int tpEmis = ExtrairTipoEmissaoChaveAcesso(d);
    const int d30 = intAt(d, 30, 1);
    bool cpf = false;
    // With emission type 3 digit 30 decides and the series is ignored; with the other types a
    // series from 910 to 969 means a CPF.
    if (model == 55 || model == 65)
        cpf = tpEmis == 3 ? d30 == 2 : (serie >= 910 && serie <= 969);
    else if (model == 57)
        cpf = tpEmis == 3;
    else if (model == 58)
        cpf = serie >= 920 && serie <= 969;
    // The field starts at index 6. A CPF sits behind three zeros, hence index 9 and 11 digits.
    return cpf ? d.mid(9, 11) : d.mid(6, 14);
}

int ExtrairSerieChaveAcesso(const QString &chave)
{
    const QString d = TextFold::digitsOnly(chave);
    // Model 59 has nine digits here, the others three.
    return d.mid(20, 2) == u"59" ? intAt(d, 23, 9) : intAt(d, 23, 3);
}

int ExtrairCodigoChaveAcesso(const QString &chave)
{
    const QString d = TextFold::digitsOnly(chave);
    bool ok = false;
    const int model = d.mid(20, 2).toInt(&ok);
    // Unlike the other Extrair functions, this one raises when the key is too short to hold a
    // model.
    if (!ok)
        throw EVIVoException(u"'%1' não é um valor inteiro válido"_s.arg(d.mid(20, 2)));
    // The code ends at digit 43 for every model, but starts at 38, 37 or 36 and so has 6, 7 or 8
    // digits. Where it starts at 37, digit 36 is left out of the code.
    if (model == 59)
        return intAt(d, 38, 6);
    if (model == 62 || model == 66 || model == 99)
        return intAt(d, 37, 7);
    return intAt(d, 36, 8);
}

int ExtrairTipoEmissaoChaveAcesso(const QString &chave)
{
    const QString d = TextFold::digitsOnly(chave);
    return d.mid(20, 2) == u"59" ? 0 : intAt(d, 35, 1);
}

int ExtrairDigitoChaveAcesso(const QString &chave)
{
    const QString d = TextFold::digitsOnly(chave);
    // Takes the last digit whatever the length, without checking that there are 44.
    return d.isEmpty() ? 0 : intAt(d, int(d.size()), 1);
}

int ExtrairNumeroChaveAcesso(const QString &chave) { return intAt(TextFold::digitsOnly(chave), 26, 9); }

QString FormatarChaveAcesso(const QString &chave)
{
    const QString d = TextFold::digitsOnly(chave);
    QString out;
    // 44 digits give eleven groups of four; the space after the last one is trimmed below.
    for (qsizetype i = 0; i < d.size(); i += 4)
        out += d.mid(i, 4) + u' ';
    return out.trimmed();
}

QString FormatarNumeroDocumentoFiscal(const QString &numero)
{
    // "1234" becomes "000001234" and then "000.001.234". A longer text keeps its first nine
    // characters.
    QString s = numero.trimmed().rightJustified(9, u'0').left(9);
    return s.left(3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3);
}

QString FormatarNumeroDocumentoFiscalNFSe(const QString &numero)
{
    // "123" is filled to 15 places and comes out as "0000.00000000123".
    QString s = numero.trimmed().rightJustified(15, u'0').left(15);
    return s.left(4) + u'.' + s.mid(4, 11);
}

QString AjustarNumeroEndereco(bool ajustar, const QString &numero)
{
    const QString s = numero.trimmed();
    // Only pure numbers are padded to three digits: "5" gives "005" and "12" gives "012", but "5A"
    // stays.
    if (ajustar && ValidarNumeros(s)) {
        if (s.size() == 1)
            return u"00"_s + s;
        if (s.size() == 2)
            return u"0"_s + s;
    }
    return s;
}

bool ValidarUF(const QString &uf) { return !uf.isEmpty() && listed(kUFs, uf, '.'); }
bool ValidarCodigoUF(int cUF) { return listed(kUFCodes, QString::number(cUF), '.'); }

bool ValidarMunicipio(int cMun)
{
    if (cMun == 9999999)
        return true;
    const QString s = QString::number(cMun);
    const QString ex = QString::fromLatin1(kCityExceptions);
    // Six digits found in the exceptions must match the whole entry, so 2201919 passes and 2201911
    // is refused although its digit is the computed one. The leading bar ties the search to the
    // start of an entry.
    if (s.size() >= 6 && ex.contains(u'|' + s.left(6)))
        return ex.contains(u'|' + s + u'|');
    if (s.size() != 7 || !ValidarCodigoUF(s.left(2).toInt()) || s.mid(2, 4) == u"0000")
        return false;
    return municipioDigit(s.left(6)) == s[6].unicode() - u'0';
}

QString CodigoMunicipioComDigito(const QString &codigo6)
{
    if (codigo6 == u"9999999")
        return codigo6;
    const QString ex = QString::fromLatin1(kCityExceptions);
    // The position counts only together with the length test that follows: a shorter text such as
    // "2201" would match the beginning of an entry.
    const qsizetype at = ex.indexOf(u'|' + codigo6.left(6));
    if (codigo6.size() >= 6 && at >= 0)
        return ex.mid(at + 1, 7);
    // A code too short, of an unknown state or with 0000 after the state returns this text,
    // whereas one that is not numeric raises. Callers have to handle both.
    if (codigo6.size() <= 5)
        return u"Codigo Invalido"_s;
    bool ok = false;
    const int uf = codigo6.left(2).toInt(&ok);
    if (!ok)
        throw EVIVoException(u"'%1' não é um valor inteiro válido"_s.arg(codigo6.left(2)));
    if (!ValidarCodigoUF(uf) || codigo6.mid(2, 4) == u"0000")
        return u"Codigo Invalido"_s;
    // Has to come before municipioDigit, which converts characters without testing them.
    if (!ValidarNumeros(codigo6.left(6)))
        throw EVIVoException(u"'%1' não é um valor inteiro válido"_s.arg(codigo6.left(6)));
    // A seventh digit in the input is dropped and computed again.
    return codigo6.left(6) + QString::number(municipioDigit(codigo6.left(6)));
}

// Returns 1 for a code in the exception table, 0 when the check digit fits and -1 when it does
// not, so 0 is a success too. 1058 is in the table and gives 1.
int ValidarCodigoPais(int cPais)
{
    const QString s = QString::number(cPais).rightJustified(4, u'0').right(4);
    if (listed(kCountryExceptions, s, '|'))
        return 1;
    // Weights 4, 3 and 2 on the first three digits: for 0019 the sum is 2, the expected digit is
    // 11 - 2 = 9, and the code fits.
    const int sum = (s[0].unicode() - u'0') * 4 + (s[1].unicode() - u'0') * 3 + (s[2].unicode() - u'0') * 2;
    const int r = sum % 11;
    const int expected = r < 2 ? 0 : 11 - r;
    return s[3].unicode() - u'0' == expected ? 0 : -1;
}

// ValidarDocumento's empty answer counts as valid, here and in the wrappers below.
bool ValidarCNPJ(const QString &cnpj) { return ValidarDocumento(TipoDocumento::CNPJ, cnpj).isEmpty(); }
bool ValidarCPF(const QString &cpf) { return ValidarDocumento(TipoDocumento::CPF, cpf).isEmpty(); }
bool ValidarCNPJouCPF(const QString &documento)
{
    // Up to 11 digits are judged as a CPF, so a CNPJ has to come with its leading zeros.
    return TextFold::digitsOnly(documento).size() > 11 ? ValidarCNPJ(documento) : ValidarCPF(documento);
}
bool ValidarIE(const QString &ie, const QString &uf)
{
    return ValidarDocumento(TipoDocumento::InscEstadual, ie, uf).isEmpty();
}
bool ValidarGTIN(const QString &gtin) { return ValidarDocumento(TipoDocumento::GTIN, gtin).isEmpty(); }
bool ValidarPrefixoGTIN(const QString &gtin) { return ValidarDocumento(TipoDocumento::PrefixoGTIN, gtin).isEmpty(); }

bool ValidarISUF(const QString &isuf)
{
    const QString d = TextFold::digitsOnly(isuf);
    if (d.size() < 9)
        return false;
    int s = 0;
    for (int i = 0; i < 9; ++i)
        s += (d[i].unicode() - u'0') * (10 - (i + 1));
    int v = 11 - s % 11;
    if (v > 9)
        v = 0;
    return d[8].unicode() - u'0' == v;
}

bool ValidarNumeros(const QString &texto) { return !texto.isEmpty() && TextFold::digitsOnly(texto) == texto; }

bool ValidarAAMM(const QString &aamm)
{
    if (aamm.size() != 4 || !ValidarNumeros(aamm))
        return false;
    // Only the month has a range; any two digits pass as the year.
    const int m = aamm.mid(2, 2).toInt();
    return m >= 1 && m <= 12;
}

bool ValidarRegistroExportacao(const QString &nRE, const vx::Clock &clock)
{
    // Both forms count as no registration given, which is acceptable.
    if (nRE.isEmpty() || nRE == u"000000000000")
        return true;
    if (nRE.size() != 12 || !ValidarNumeros(nRE))
        return false;
    // Two-digit years are compared, one year either way: in 2026 the number may start with 25, 26
    // or 27. The last three digits must not be 000.
    const int yy = clock.today().year() % 100;
    const int year = nRE.left(2).toInt();
    const int seq = nRE.mid(9, 3).toInt();
    return year >= yy - 1 && year <= yy + 1 && seq >= 1 && seq <= 999;
}

bool ValidarDrawback(const QString &nDraw, const vx::Clock &clock)
{
    QString d = TextFold::digitsOnly(nDraw);
    // The 11-digit form has two more digits in front; without them both forms have the year in the
    // first two places.
    if (d.size() == 11)
        d = d.right(9);
    if (d.size() != 9)
        return false;
    const int yy = clock.today().year() % 100;
    const int year = d.left(2).toInt();
    if (year < yy - 2 || year > yy + 2)
        return false;
    return Modulo11(d.left(8), 2, 9) == d[8].unicode() - u'0';
}

bool ValidarRECOPI(const QString &nRECOPI)
{
    const QString d = TextFold::digitsOnly(nRECOPI);
    if (d.size() != 20)
        return false;
    // The upper weight equals the length, so the weights never start again. The last digit also
    // covers the one before it, so the order of the two matters.
    return Modulo11(d.left(18), 1, 18) == d[18].unicode() - u'0' &&
           Modulo11(d.left(19), 1, 19) == d[19].unicode() - u'0';
}

// Two unaccented letters in either case and four digits, such as "AB0001".
bool ValidarNVE(const QString &nve)
{
    if (nve.size() != 6)
        return false;
    auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    return letter(nve[0]) && letter(nve[1]) && ValidarNumeros(nve.mid(2));
}

bool ValidarCodigoListaServico(int item)
{
    // Gaps between ranges are refused: 1706 and 1708 pass, 1707 does not.
    for (const auto &r : kServiceRanges)
        if (item >= r[0] && item <= r[1])
            return true;
    return false;
}

bool ValidarModeloNFReferenciada(int modelo, double versao)
{
    if (versao < 4.0)
        return modelo == 1;
    return modelo == 1 || modelo == 2;
}

QString ObterNomeMunicipioUF(int cMun, QString &uf, const QString &arquivoMunicipios)
{
    // Cleared first, so that a failed search does not leave the caller with an earlier state.
    uf.clear();
    // Tested before the table is obtained, which an unknown state code does not need.
    if (!ValidarCodigoUF(QString::number(cMun).left(2).toInt()))
        return {};
    const TabelaMunicipios tabela = TabelaMunicipios::paraConfiguracao(arquivoMunicipios);
    if (const auto *m = tabela.porCodigo(cMun)) {
        uf = m->uf;
        return m->nome;
    }
    return {};
}

int ObterCodigoMunicipio(const QString &nome, const QString &uf, const QString &arquivoMunicipios)
{
    const TabelaMunicipios tabela = TabelaMunicipios::paraConfiguracao(arquivoMunicipios);
    const auto *m = tabela.porNome(nome, uf);
    // 0 means that the city was not found.
    return m ? m->codigo : 0;
}

// Looks for "<signature" in any letter case. It tells that an element whose name starts so is
// present, not that the signature verifies.
bool XmlEstaAssinado(const QString &xml)
{
    // Searched in place, without a lower-cased copy of the whole text: only
    // ASCII letters lower-case into the letters of the name, so comparing
    // those alone answers as the copy would.
    static constexpr char16_t nome[] = u"signature";
    // Leaves out the terminating zero of the literal.
    constexpr qsizetype tamanho = std::size(nome) - 1;
    const QChar *texto = xml.constData();
    const qsizetype n = xml.size();
    // The length test keeps the read at i + 1 + k inside the text, so a "<" near the end is not
    // compared.
    for (qsizetype i = xml.indexOf(u'<'); i >= 0 && n - i > tamanho; i = xml.indexOf(u'<', i + 1)) {
        qsizetype k = 0;
        for (; k < tamanho; ++k) {
            char16_t c = texto[i + 1 + k].unicode();
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c - u'A' + u'a');
            if (c != nome[k])
                break;
        }
        if (k == tamanho)
            return true;
    }
    return false;
}

// Returns the text between the double quotes after the attribute: elemento "infNFe" and atributo
// "Id" in <infNFe Id="NFe35"> give NFe35. A missing attribute gives an empty text, but a missing
// quote raises.
QString ExtrairURI(const QString &xml, const QString &elemento, const QString &atributo)
{
    qsizetype start = 0;
    if (!elemento.isEmpty()) {
        start = xml.indexOf(u'<' + elemento);
        // An element that is not found does not end the search; the attribute is then looked for
        // from the start of the text.
        if (start < 0)
            start = 0;
    }
    const qsizetype at = xml.indexOf(atributo + u'=', start);
    if (at < 0)
        return {};
    const qsizetype q1 = xml.indexOf(u'"', at + 2);
    if (q1 < 0)
        throw EVIVoDFeException(u"Não encontrei inicio do URI: aspas inicial"_s);
    const qsizetype q2 = xml.indexOf(u'"', q1 + 1);
    if (q2 < 0)
        throw EVIVoDFeException(u"Não encontrei inicio do URI: aspas final"_s);
    return xml.mid(q1 + 1, q2 - q1 - 1);
}

QString CalcularHashCSRT(const QString &csrt, const QString &chave)
{
    // The order matters: the hash runs over csrt first and the key after it. The 20 raw bytes, not
    // their hex text, are put in base64, giving 28 characters.
    const QByteArray data = (csrt + chave).toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toBase64());
}

QDateTime ObterDataHoraUF(const TTimeZoneConf &conf, const QString &uf, const vx::Clock &clock)
{
    const QDateTime agora = clock.now();
    // In this mode the clock's value is returned as it is, without the fixed offset NaUF would
    // give it.
    if (conf.ModoDeteccao == TTimeZoneModoDeteccao::tzSistema)
        return agora;
    return FusoHorario::NaUF(conf, uf, agora);
}

} // namespace vx::dfe
