/*
 * Turns typed values into checked XML elements. FormatarValorCampo first converts a value to text
 * with an empty flag and size limits. GerarCampo then compares the text with those limits, records
 * an alert for a broken rule, and returns an element or null. The CNPJ and CPF methods pick the
 * tag and padding, go through GerarCampo and add their own check of the number. Alerts pile up
 * across calls until LimparAlertas, and returned nodes belong to the caller, who places them in
 * the tree. GerarSignature stands apart: it builds a fixed structure and raises no alert.
 */
#include "fiscal/dfe/xml/XmlWriter.h"

#include "core/util/TextFold.h"

#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/codes/DocumentChecks.h"
#include "fiscal/dfe/xml/Signature.h"

#include "core/util/Currency.h"

#include <QLocale>

#include <algorithm>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// Stands for "no date" throughout the formatting: a value that falls on this day counts as empty
// for the date types.
const QDate kZeroDate(1899, 12, 30);

QDateTime asDateTime(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QDateTime(kZeroDate, QTime(0, 0));
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    // A bare time is placed on the zero date, so the hour types can format it while the date types
    // see it as empty.
    if (v.metaType().id() == QMetaType::QTime)
        return QDateTime(kZeroDate, v.toTime());
    QDateTime dt = v.toDateTime();
    if (!dt.isValid())
        return QDateTime(kZeroDate, QTime(0, 0));
    return dt;
}

// A null or blank value gives the default Decimal, while text that is no number gives nullopt;
// callers rely on that difference to tell a missing amount from a bad one.
std::optional<Decimal> asDecimal(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Decimal();
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    if (v.metaType() == QMetaType::fromType<vx::Currency>())
        return Decimal::fromCurrency(v.value<vx::Currency>());
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: return Decimal::fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return Decimal::fromInt(v.toLongLong());
    default: break;
    }
    const QString text = v.toString().trimmed();
    if (text.isEmpty())
        return Decimal();
    return Decimal::parse(text);
}

// The -1 for types without fixed decimals sends FormatarValorCampo to its second branch, so a new
// decimal type must be listed here to be formatted as one.
int placesOf(TVIVoTipoCampo t)
{
    using T = TVIVoTipoCampo;
    switch (t) {
    case T::tcDe1: return 1;
    case T::tcDe2: return 2;
    case T::tcDe3: return 3;
    case T::tcDe4: return 4;
    case T::tcDe5: return 5;
    case T::tcDe6: return 6;
    case T::tcDe7: return 7;
    case T::tcDe8: return 8;
    case T::tcDe10: return 10;
    default: return -1;
    }
}

// Pads only: 7 becomes "07", but a number already wider than the field is not cut.
QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }
QString four(int n) { return QString::number(n).rightJustified(4, u'0'); }

} // namespace

QString VariantToText(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return valor.value<Decimal>().toPlainString();
    if (valor.metaType() == QMetaType::fromType<vx::Currency>())
        return Decimal::fromCurrency(valor.value<vx::Currency>()).toPlainString();
    // The 'f' format keeps exponents out of the text, and the shortest precision writes just the
    // digits needed to get the same double back, so 0.1 gives "0.1".
    if (valor.metaType().id() == QMetaType::Double)
        return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest);
    return valor.toString();
}

QString FormatarDecimal(const QVariant &valor, int places, bool *ok)
{
    const auto d = asDecimal(valor);
    if (ok)
        *ok = d.has_value();
    // The fallback text has two decimals whatever `places` asks for; only `ok` tells it apart from
    // a real zero.
    return d ? d->toString(places) : u"0.00"_s;
}

// Each UTF-16 unit yields exactly one character, so the length does not change and size checks
// made before the folding still hold for its result. A unit beyond 0xFF becomes "?": the euro sign
// gives one, and a character stored as a surrogate pair gives two.
QString FoldAccentsLatin1(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar ch : texto) {
        const char16_t c = ch.unicode() > 0xFF ? u'?' : ch.unicode();
        QString r;
        switch (c) {
        case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä': case u'Å': case u'Æ': r = u"A"_s; break;
        case u'Ç': r = u"C"_s; break;
        case u'È': case u'É': case u'Ê': case u'Ë': r = u"E"_s; break;
        case u'Ì': case u'Í': case u'Î': case u'Ï': r = u"I"_s; break;
        case u'Ð': r = u"D"_s; break;
        case u'Ñ': r = u"N"_s; break;
        case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö': r = u"O"_s; break;
        case u'×': r = u"x"_s; break;
        case u'Ø': case u'ø': r = u"0"_s; break;
        case u'Ù': case u'Ú': case u'Û': case u'Ü': r = u"U"_s; break;
        case u'Ý': r = u"Y"_s; break;
        case u'Þ': case u'þ': r = u"b"_s; break;
        case u'ß': r = u"B"_s; break;
        case u'à': case u'á': case u'â': case u'ã': case u'ä': case u'å': case u'æ': r = u"a"_s; break;
        case u'ç': r = u"c"_s; break;
        case u'è': case u'é': case u'ê': case u'ë': r = u"e"_s; break;
        case u'ì': case u'í': case u'î': case u'ï': r = u"i"_s; break;
        case u'ð': case u'ò': case u'ó': case u'ô': case u'õ': case u'ö': r = u"o"_s; break;
        case u'ñ': r = u"n"_s; break;
        case u'÷': r = u"/"_s; break;
        case u'ù': case u'ú': case u'û': case u'ü': r = u"u"_s; break;
        case u'ý': case u'ÿ': r = u"y"_s; break;
        default: r = QString(QChar(c)); break;
        }
        for (QChar f : r) {
            const char16_t u = f.unicode();
            // Line breaks survive so that TratarTextoXml can still replace them later. A tab, or a
            // Latin-1 sign without a case above such as "º", becomes a blank.
            const bool keep = u == 8 || u == u'\n' || u == u'\r' || (u >= 32 && u <= 126);
            out += keep ? f : QChar(u' ');
        }
    }
    return out;
}

QString TratarTextoXml(bool retirarEspacos, const QString &texto, bool retirarAcentos, bool quebrarLinhas,
                       const QString &quebraLinha)
{
    QString s = texto;
    // Folding comes before the collapsing of blanks because it creates blanks itself, for example
    // from tabs.
    if (retirarAcentos)
        s = FoldAccentsLatin1(s);
    // One pass only halves a run, four blanks becoming two, so it repeats until no pair is left.
    if (retirarEspacos)
        while (s.contains(u"  "))
            s.replace(u"  "_s, u" "_s);
    if (quebrarLinhas && !s.trimmed().isEmpty()) {
        // CR LF is reduced first; otherwise the next step would make two breaks of it and "a\r\nb"
        // would end up as "a;;b" instead of "a;b".
        s.replace(u"\r\n"_s, u"\n"_s);
        s.replace(u'\r', u'\n');
        if (quebraLinha != u"\n")
            s.replace(u"\n"_s, quebraLinha);
    }
    // Trimming comes after the breaks are replaced, so a final line break has already become a
    // visible mark and stays: "a\n" gives "a;".
    return s.trimmed();
}

ValorCampo FormatarValorCampo(TVIVoTipoCampo tipo, const QVariant &valor, int min, int max, int ocorrencias,
                              QChar decimalChar, bool suprimirDecimais)
{
    ValorCampo r;
    r.min = min;
    r.max = max;
    using T = TVIVoTipoCampo;

    const int places = placesOf(tipo);
    if (places > 0) {
        if (!suprimirDecimais) {
            // The layout's sizes count digits only, so the separator is added to both limits: a
            // maximum of 15 at two places accepts 16 characters.
            ++r.min;
            ++r.max;
        }
        const auto d = asDecimal(valor);
        if (!d) {
            r.text = u"0.00"_s;
            r.empty = ocorrencias == 0;
        } else {
            // Empty by what is written: 0,004 at two places is no amount, and
            // an optional element of it is left out rather than written as 0.00.
            r.empty = d->rounded(places).isZero() && ocorrencias == 0;
            // With decimals suppressed, 12.00 is written "12", but 12.50 keeps its places because
            // dropping them would change the amount.
            r.text = (suprimirDecimais && d->isWhole()) ? d->toString(0) : d->toString(places);
        }
        if (decimalChar != u'.')
            r.text.replace(u'.', decimalChar);
        // The minimum already includes the separator here: 12.5 at two places with a layout
        // minimum of 6 is padded to 7 characters, "0012.50".
        if (r.text.size() < r.min)
            r.text = r.text.rightJustified(r.min, u'0');
    } else {
        switch (tipo) {
        case T::tcStr:
            r.text = VariantToText(valor).trimmed();
            r.empty = r.text.isEmpty();
            break;
        // Outer blanks are kept at this point, but GerarCampo trims them when parseTextoXml is
        // true, so a field that needs them must pass false.
        case T::tcStrOrig:
            r.text = VariantToText(valor);
            r.empty = r.text.isEmpty();
            break;
        case T::tcNumStr:
            r.text = VariantToText(valor).trimmed();
            // Emptiness is decided before the padding; a blank value with a minimum of 3 becomes
            // "000" and is still reported as empty.
            r.empty = r.text.isEmpty();
            if (r.text.size() < r.min)
                r.text = r.text.rightJustified(r.min, u'0');
            break;
        case T::tcInt:
        case T::tcInt64: {
            bool ok = false;
            const QString raw = VariantToText(valor).trimmed();
            if (tipo == T::tcInt) {
                const int n = raw.toInt(&ok);
                r.text = ok ? QString::number(n) : u"0"_s;
            } else {
                const qint64 n = raw.toLongLong(&ok);
                r.text = ok ? QString::number(n) : u"0"_s;
            }
            // Zero counts as missing only in an optional field; a required one writes it. The test
            // must precede the padding, since "000" would no longer equal "0".
            r.empty = r.text == u"0" && ocorrencias == 0;
            if (r.text.size() < r.min)
                r.text = r.text.rightJustified(r.min, u'0');
            break;
        }
        case T::tcEsp: {
            r.text = VariantToText(valor).trimmed();
            r.empty = r.text.isEmpty();
            const bool digitsOnly = !r.text.isEmpty() && TextFold::digitsOnly(r.text) == r.text;
            // An empty text also sets this flag, which GerarCampo turns into an alert
            // independently of its size checks.
            r.espInvalido = !digitsOnly;
            break;
        }
        case T::tcDat:
        case T::tcDatCFe:
        case T::tcDatVcto:
        case T::tcDatHor:
        case T::tcDatHorCFe:
        case T::tcDatUSA:
        case T::tcDatBol: {
            const QDateTime dt = asDateTime(valor);
            const QDate d = dt.date();
            const QTime t = dt.time();
            // Only the day is compared, so a time on the zero date does not make the field filled.
            // As an example of the formats, 5 March 2024 at 14:07:09 gives "2024-03-05T14:07:09"
            // for tcDatHor, without an offset, and "05032024" for tcDatBol.
            r.empty = d == kZeroDate;
            if (tipo == T::tcDat)
                r.text = four(d.year()) + u'-' + two(d.month()) + u'-' + two(d.day());
            else if (tipo == T::tcDatCFe)
                r.text = four(d.year()) + two(d.month()) + two(d.day());
            else if (tipo == T::tcDatVcto)
                r.text = two(d.day()) + u'/' + two(d.month()) + u'/' + four(d.year());
            else if (tipo == T::tcDatHor)
                r.text = four(d.year()) + u'-' + two(d.month()) + u'-' + two(d.day()) + u'T' + two(t.hour()) + u':' +
                       two(t.minute()) + u':' + two(t.second());
            else if (tipo == T::tcDatHorCFe)
                r.text = four(d.year()) + two(d.month()) + two(d.day()) + two(t.hour()) + two(t.minute()) +
                       two(t.second());
            else if (tipo == T::tcDatUSA)
                r.text = two(d.month()) + u'/' + two(d.day()) + u'/' + four(d.year());
            else
                r.text = two(d.day()) + two(d.month()) + four(d.year());
            if (r.empty)
                r.text.clear();
            break;
        }
        case T::tcHor:
        case T::tcHorCFe: {
            const QTime t = asDateTime(valor).time();
            // Midnight is the mark of a missing time, so 00:00:00 is cleared like a null value;
            // milliseconds play no part.
            r.empty = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
            r.text = tipo == T::tcHor ? two(t.hour()) + u':' + two(t.minute()) + u':' + two(t.second())
                                    : two(t.hour()) + two(t.minute()) + two(t.second());
            if (r.empty)
                r.text.clear();
            break;
        }
        case T::tcBool:
        case T::tcBoolStr:
            // The empty flag stays false, so an optional boolean is written even when its value is
            // false.
            r.text = valor.toBool() ? u"true"_s : u"false"_s;
            break;
        default: r.text = VariantToText(valor).trimmed(); break;
        }
    }

    return r;
}

TVIVoXmlWriter::TVIVoXmlWriter()
{
    setOpcoes(std::make_unique<TVIVoXmlWriterOptions>());
    resetDocument();
}

// The options are borrowed: m_opcoesProprias stays null, and later changes made by their owner
// take effect on the next field written.
TVIVoXmlWriter::TVIVoXmlWriter(TVIVoXmlWriterOptions &opcoes) : m_opcoes(&opcoes) { resetDocument(); }

TVIVoXmlWriter::~TVIVoXmlWriter() = default;

// Replacing the options destroys the set owned before, so a reference taken earlier from Opcoes()
// must not be used afterwards.
void TVIVoXmlWriter::setOpcoes(std::unique_ptr<TVIVoXmlWriterOptions> opcoes)
{
    m_opcoesProprias = std::move(opcoes);
    m_opcoes = m_opcoesProprias.get();
}

// The former tree is destroyed with its document, so node pointers and references from Document()
// end here. The save options are set again because they belong to the document being replaced.
void TVIVoXmlWriter::resetDocument()
{
    m_document = std::make_unique<TVIVoXmlDocument>();
    m_document->SaveOptions = TSaveOption::NoDeclaration | TSaveOption::NoEmptyTags;
}

// Both lists get one entry per alert in the same order, so they are emptied together to stay
// parallel.
void TVIVoXmlWriter::LimparAlertas()
{
    m_alertas.clear();
    m_alertasEstruturados.clear();
}

std::unique_ptr<TVIVoXmlNode> TVIVoXmlWriter::CriarElemento(const QString &tag, const QString &ns,
                                                            const QString &prefixo)
{
    // The default prefix becomes part of the name itself: "ns" and "CPF" give "ns:CPF".
    const QString name = PrefixoPadrao.isEmpty() ? tag : PrefixoPadrao + u':' + tag;
    return m_document->CreateElement(name, ns, prefixo);
}

void TVIVoXmlWriter::AdicionarAlerta(const QString &id, const QString &tag, const QString &descricao,
                                     const QString &alerta)
{
    // A blank message means no broken rule, which lets GerarCampo call this unconditionally with
    // whatever its checks produced.
    if (alerta.trimmed().isEmpty())
        return;
    static const char16_t *const marcas[] = {u"%TAGNIVEL%", u"%TAG%", u"%ID%", u"%MSG%", u"%DESCRICAO%"};
    // Taken from a fresh options object, so the fallback follows the default declared in the
    // class.
    static const QString formatoPadrao = TVIVoXmlWriterOptions().FormatoAlerta;
    const QString &formato = m_opcoes->FormatoAlerta;
    const bool formatoValido = std::any_of(std::begin(marcas), std::end(marcas),
                                           [&](const char16_t *m) { return formato.contains(QStringView(m)); });
    QString line = formatoValido ? formato : formatoPadrao;
    // With the default pattern and no group named, id "E02", tag and description "CNPJ" and the
    // message "Conteúdo inválido" give "TAG:CNPJ ID:E02/CNPJ(CNPJ) - Conteúdo inválido."
    line.replace(u"%TAGNIVEL%"_s, m_nivel.isEmpty() ? tag : m_nivel);
    line.replace(u"%TAG%"_s, tag);
    line.replace(u"%ID%"_s, id);
    line.replace(u"%MSG%"_s, alerta);
    line.replace(u"%DESCRICAO%"_s, descricao.trimmed());
    m_alertas.append(line);
    m_alertasEstruturados.push_back({id, tag, descricao.trimmed(), alerta, line});
}

// Returns null when nothing is to be written, which callers must expect. `ocorrencias` drives the
// outcome: negative skips the field without checking it, 0 drops an empty value, and 1 writes the
// element even when empty.
std::unique_ptr<TVIVoXmlNode> TVIVoXmlWriter::GerarCampo(TVIVoTipoCampo tipo, const QString &idIn,
                                                         const QString &tagIn, int min, int max, int ocorrencias,
                                                         const QVariant &valor, const QString &descricao,
                                                         bool parseTextoXml, const QString &atributoIn)
{
    if (ocorrencias < 0)
        return nullptr;
    const QString id = idIn.trimmed(), tag = tagIn.trimmed(), atributo = atributoIn.trimmed();
    const TVIVoXmlWriterOptions &o = *m_opcoes;
    const ValorCampo v = FormatarValorCampo(tipo, valor, min, max, ocorrencias, o.DecimalChar, o.SuprimirDecimais);
    if (v.espInvalido)
        AdicionarAlerta(id, tag, descricao, u"Conteúdo inválido"_s);
    // Sizes are judged on the formatted text, before TratarTextoXml changes it for writing.
    const QString text = v.text;
    const bool empty = v.empty;
    min = v.min;
    max = v.max;
    QString message;
    // A required field with a minimum of 0 may be empty without an alert; GerarCNPJCPF relies on
    // this.
    if (ocorrencias == 1 && empty && min > 0)
        message = u"Nenhum valor informado"_s;
    else if (text.size() < min && text.size() > 1)
        message = u"Tamanho menor que o mínimo permitido"_s;
    if (text.size() > max)
        message = u"Tamanho maior que o máximo permitido"_s;
    // The brackets show the value as it was passed, not the padded or rounded text, so the user
    // can recognise what was entered.
    if (!message.isEmpty() && !message.contains(u"Nenhum valor informado") && !empty)
        message += u" ["_s + VariantToText(valor) + u']';
    AdicionarAlerta(id, tag, descricao, message);

    // The checks above have already recorded their alerts, so validating alone yields them without
    // building a node, even for a required field.
    if (o.SomenteValidar)
        return nullptr;
    if (ocorrencias == 1 && empty)
        return CriarElemento(tag);
    if (ocorrencias == 1 || !empty) {
        auto node = CriarElemento(tag);
        node->setText(parseTextoXml ? TratarTextoXml(o.RetirarEspacos, text, o.RetirarAcentos, true, o.QuebraLinha)
                                       : text);
        if (!atributo.isEmpty()) {
            // Split at the first "=", so the value may contain others: "a=b=c" sets a to "b=c".
            // Without one, left(-1) returns the whole text as the name and the value is empty.
            const qsizetype eq = atributo.indexOf(u'=');
            node->SetAttribute(atributo.left(eq).trimmed(), eq < 0 ? QString() : atributo.mid(eq + 1).trimmed());
        }
        return node;
    }
    return nullptr;
}

std::unique_ptr<TVIVoXmlNode> TVIVoXmlWriter::GerarCNPJCPF(const QString &id1, const QString &id2,
                                                           const QString &cnpjcpf, bool obrigatorio,
                                                           bool preencheZeros)
{
    QString d = TextFold::digitsOnly(cnpjcpf.trimmed());
    qsizetype n = d.size();
    std::unique_ptr<TVIVoXmlNode> result;
    // The number of digits chooses the element: 1 to 11 make a CPF, while none or more than 11
    // make a CNPJ. Nine digits are thus padded to an 11-digit CPF, and twelve to a 14-digit CNPJ.
    if (n >= 1 && n <= 11) {
        if (preencheZeros && n != 11) {
            d = d.rightJustified(11, u'0');
            n = 11;
        }
        result = GerarCampo(TVIVoTipoCampo::tcStr, id2, u"CPF"_s, 0, 11, obrigatorio ? 1 : 0, d, {}, true);
        if (!ValidarDocumento(TipoDocumento::CPF, d).isEmpty())
            AdicionarAlerta(id2, u"CPF"_s, u"CPF"_s, u"Conteúdo inválido"_s);
    } else {
        // An optional document without digits is not padded; zeros would make it look filled and
        // it would be written instead of left out.
        if (preencheZeros && (obrigatorio || n > 0) && n != 14) {
            d = d.rightJustified(14, u'0');
            n = 14;
        }
        result = GerarCampo(TVIVoTipoCampo::tcStr, id1, u"CNPJ"_s, 0, 14, obrigatorio ? 1 : 0, d, {}, true);
        // ValidarDocumento returns the reason for refusal, so an empty result means the number
        // passed. An absent document is not checked.
        if (n > 0 && !ValidarDocumento(TipoDocumento::CNPJ, d).isEmpty())
            AdicionarAlerta(id1, u"CNPJ"_s, u"CNPJ"_s, u"Conteúdo inválido"_s);
    }
    // Reached only when preencheZeros is false, since padding leaves n at 0, 11 or 14. Both ids
    // are named because the length does not tell which document was meant.
    if (n != 0 && n != 11 && n != 14)
        AdicionarAlerta(id1 + u'-' + id2, u"CNPJ-CPF"_s, u"CNPJ/CPF"_s, u"Conteúdo inválido"_s);
    return result;
}

std::unique_ptr<TVIVoXmlNode> TVIVoXmlWriter::GerarCampoCNPJ(const QString &id, const QString &cnpj, int codigoPais,
                                                             bool obrigatorio)
{
    // 1058 is the country code the document defaults pair with BRASIL. For another country the
    // number is ignored and an empty CNPJ element is requested, with limits of 0 that raise no
    // alert, even when `obrigatorio` is false.
    if (codigoPais != 1058)
        return GerarCampo(TVIVoTipoCampo::tcStr, id, u"CNPJ"_s, 0, 0, 1, QString());
    const QString d = TextFold::digitsOnly(cnpj.trimmed());
    auto node = GerarCampo(TVIVoTipoCampo::tcEsp, id, u"CNPJ"_s, 14, 14, obrigatorio ? 1 : 0, d, u"CNPJ(MF)"_s);
    if (!ValidarDocumento(TipoDocumento::CNPJ, d).isEmpty())
        AdicionarAlerta(id, u"CNPJ"_s, u"CNPJ(MF)"_s, u"Conteúdo inválido"_s);
    return node;
}

// Copies the values held in `s` into the XML signature structure; no digest or signature is
// computed here. The order of the children is set by the XML signature standard and must be kept.
std::unique_ptr<TVIVoXmlNode> TVIVoXmlWriter::GerarSignature(const TSignature &s)
{
    // Created directly on the document instead of through CriarElemento, so PrefixoPadrao does not
    // reach the signature's element name.
    auto sig = m_document->CreateElement(u"Signature"_s, QString::fromLatin1(XmlDSig::Namespace));
    TVIVoXmlNode *signedInfo = sig->AddChild(u"SignedInfo"_s);
    signedInfo->AddChild(u"CanonicalizationMethod"_s)->SetAttribute(u"Algorithm"_s, QString::fromLatin1(XmlDSig::C14N));
    signedInfo->AddChild(u"SignatureMethod"_s)->SetAttribute(u"Algorithm"_s, QString::fromLatin1(XmlDSig::RsaSha1));
    TVIVoXmlNode *reference = signedInfo->AddChild(u"Reference"_s);
    reference->SetAttribute(u"URI"_s, s.URI);
    TVIVoXmlNode *transforms = reference->AddChild(u"Transforms"_s);
    // Transforms apply in the order written: the signature is first taken out of the signed
    // content, and what remains is then canonicalised.
    transforms->AddChild(u"Transform"_s)->SetAttribute(u"Algorithm"_s, QString::fromLatin1(XmlDSig::Enveloped));
    transforms->AddChild(u"Transform"_s)->SetAttribute(u"Algorithm"_s, QString::fromLatin1(XmlDSig::C14N));
    reference->AddChild(u"DigestMethod"_s)->SetAttribute(u"Algorithm"_s, QString::fromLatin1(XmlDSig::Sha1));
    reference->AddChild(u"DigestValue"_s)->setContent(s.DigestValue);
    sig->AddChild(u"SignatureValue"_s)->setContent(s.SignatureValue);
    sig->AddChild(u"KeyInfo"_s)->AddChild(u"X509Data"_s)->AddChild(u"X509Certificate"_s)->setContent(s.X509Certificate);
    return sig;
}

} // namespace vx::dfe
