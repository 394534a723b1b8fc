/*
 * Fills the texts of a print template: expressions between delimiters are evaluated and replaced
 * by their formatted values. PreencherTextoFR finds each expression, AvaliarExpressaoFR runs it
 * through Avaliador, and TextoDoValorFR turns the result into text. Avaliador is a
 * recursive-descent parser that computes while it reads, with no tree in between, so its methods
 * share one read position and their nesting sets the operator precedence. Values travel as
 * QVariant, with numbers as double and a null variant for a missing number. Text that cannot be
 * read throws vx::Error instead of printing something partial.
 */
#include "fiscal/nfse/print/ExpressaoFR.h"

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"

#include "core/report/DataSetFR.h"
#include "core/util/Error.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace vx::nfse::fr {

using namespace Qt::StringLiterals;
using vx::report::TTipoCampoFR;

namespace {

// Only these storage types count as numbers; anything else is compared and joined as text. That is
// why campoDe and the page variables convert to double before handing a value on.
bool ehNumero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

// The truth of a value of any type: a bool as it is, a number when it is not 0, and a text only
// when it reads "True" in any case. A null, an empty text and the text '1' are therefore false.
bool verdadeiro(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (ehNumero(v))
        return v.toDouble() != 0;
    return v.toString().compare(u"True"_s, Qt::CaseInsensitive) == 0;
}

// Delphi's FloatToStr: up to 15 significant digits, the shortest form.
QString geral(double v)
{
    // Also catches negative zero, which QString::number would print as "-0".
    if (v == 0)
        return u"0"_s;
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

// "dd/mm/yyyy hh:nn:ss" to Qt's pattern: "mm" right after an hour is minutes.
QString padraoDeData(const QString &delphi)
{
    // Works on runs of one letter, ignoring case. Only a letter other than h clears depoisDaHora,
    // so the ':' in "hh:mm" leaves it set. Trace of "hh:mm dd/mm": HH, then mm as minutes, which
    // clears the flag, then dd, then MM as the month.
    QString qt;
    bool depoisDaHora = false;
    for (qsizetype i = 0; i < delphi.size();) {
        const QChar c = delphi[i].toLower();
        qsizetype n = 1;
        while (i + n < delphi.size() && delphi[i + n].toLower() == c)
            ++n;
        const QString bloco = delphi.mid(i, n);
        if (c == u'y' || c == u'd' || c == u's')
            qt += bloco.toLower();
        else if (c == u'm')
            qt += depoisDaHora ? bloco.toLower() : bloco.toUpper();
        else if (c == u'n')
            qt += QString(n, u'm');
        else if (c == u'h')
            qt += QString(n, u'H');
        else if (c.isLetter())
            qt += u'\'' + bloco + u'\'';
        else
            qt += bloco;
        // Set after the run is translated, so it affects the next "mm" and not the current run.
        // Separators fall through both branches and leave the flag alone.
        if (c == u'h')
            depoisDaHora = true;
        else if (c.isLetter())
            depoisDaHora = false;
        i += n;
    }
    return qt;
}

// Accepts a date-time, a date or a text in one of four layouts, and returns an invalid QDateTime
// for the rest; callers test isValid(). fromString must match the whole text, so "31/12/2024"
// fails the first layout and is taken by the second.
QDateTime comoDataHora(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // With a valid date, an invalid QTime becomes midnight.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime());
    const QString t = v.toString().trimmed();
    for (const QString &p : {u"dd/MM/yyyy HH:mm:ss"_s, u"dd/MM/yyyy"_s, u"yyyy-MM-ddTHH:mm:ss"_s, u"yyyy-MM-dd"_s}) {
        const QDateTime d = QDateTime::fromString(t, p);
        if (d.isValid())
            return d;
    }
    return {};
}

// One object reads one expression once, since m_i only moves forward. From loosest to tightest the
// levels are or, and, not, comparison, + and -, * and /, unary minus, operand; each method calls
// the next one down for its operands. The environment is held by reference and must outlive the
// object.
class Avaliador
{
public:
    Avaliador(const QString &expressao, const TAmbienteFR &ambiente) : m_s(expressao), m_amb(ambiente) {}

    QVariant avaliar()
    {
        const QVariant v = ou();
        espacos();
        // Whatever remains after a full expression is an error, so "1 2" throws instead of quietly
        // yielding 1.
        if (m_i < m_s.size())
            falhar(u"\"%1\" inesperado"_s.arg(m_s.mid(m_i, 12)));
        return v;
    }

private:
    QVariant ou()
    {
        QVariant v = e();
        while (palavra(u"or"))
            v = verdadeiro(e()) || verdadeiro(v);
        return v;
    }
    QVariant e()
    {
        QVariant v = nao();
        while (palavra(u"and")) {
            // Read into a variable before the && for the same reason as in ou(): the operand's
            // text must be consumed even when the left side is false.
            const bool direito = verdadeiro(nao());
            v = verdadeiro(v) && direito;
        }
        return v;
    }
    QVariant nao()
    {
        // Recurses above comparacao(), so "not a = b" means not (a = b), and "not not x" works.
        if (palavra(u"not"))
            return !verdadeiro(nao());
        return comparacao();
    }
    QVariant comparacao()
    {
        const QVariant a = soma();
        espacos();
        // The two-character operators come first; with "<" ahead of "<=", the "=" would be left
        // over and break the next operand.
        static const QStringList operadores{u"<>"_s, u"<="_s, u">="_s, u"="_s, u"<"_s, u">"_s};
        for (const QString &op : operadores) {
            if (QStringView(m_s).mid(m_i).startsWith(op)) {
                m_i += op.size();
                const QVariant b = soma();
                int c = 0;
                // Numeric order applies only when both sides are numbers. Otherwise their texts
                // are compared, case-sensitively and by character code: '10' < '9' is true. A null
                // number becomes an empty text, so it equals '' and not 0. One comparison is read
                // per level, hence "1 < 2 < 3" is rejected.
                if (ehNumero(a) && ehNumero(b))
                    c = a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
                else
                    c = QString::compare(a.toString(), b.toString());
                if (op == u"=")
                    return c == 0;
                if (op == u"<>")
                    return c != 0;
                if (op == u"<")
                    return c < 0;
                if (op == u">")
                    return c > 0;
                if (op == u"<=")
                    return c <= 0;
                return c >= 0;
            }
        }
        return a;
    }
    QVariant soma()
    {
        QVariant v = produto();
        for (;;) {
            espacos();
            if (simbolo(u'+')) {
                const QVariant b = produto();
                // Two numbers add; any other pair is joined as text. Being left to right, 1 + 2 +
                // 'a' gives "3a" while 'a' + 1 + 2 gives "a12". A null number joins as an empty
                // text.
                if (ehNumero(v) && ehNumero(b))
                    v = v.toDouble() + b.toDouble();
                else
                    v = texto(v) + texto(b);
            } else if (simbolo(u'-')) {
                v = v.toDouble() - produto().toDouble();
            } else {
                return v;
            }
        }
    }
    QVariant produto()
    {
        QVariant v = unario();
        for (;;) {
            espacos();
            if (simbolo(u'*')) {
                v = v.toDouble() * unario().toDouble();
            } else if (simbolo(u'/')) {
                const double d = unario().toDouble();
                // Throws before dividing, since a double division would yield infinity or NaN and
                // carry on to the page. A null divisor counts as 0 and stops here too.
                if (d == 0)
                    falhar(u"divisão por zero"_s);
                v = v.toDouble() / d;
            } else {
                return v;
            }
        }
    }
    QVariant unario()
    {
        espacos();
        // Binds tighter than * and /, and its recursion allows "--5". A null operand gives a zero,
        // not a null.
        if (simbolo(u'-'))
            return -unario().toDouble();
        return primario();
    }
    QVariant primario()
    {
        espacos();
        if (m_i >= m_s.size())
            falhar(u"a expressão termina antes do fim"_s);
        const QChar c = m_s[m_i];
        if (c == u'\'')
            return literal();
        if (c.isDigit())
            return numero();
        if (simbolo(u'(')) {
            const QVariant v = ou();
            esperar(u')');
            return v;
        }
        // An angle bracket opens a reference only where an operand is expected; after an operand
        // comparacao() reads it as an operator. So "<Page#> > 1" holds a variable followed by a
        // comparison.
        if (simbolo(u'<')) {
            const QVariant v = referencia(identificador());
            esperar(u'>');
            return v;
        }
        if (c.isLetter() || c == u'_')
            return referencia(identificador());
        falhar(u"\"%1\" inesperado"_s.arg(c));
    }

    // Starts on the opening quote. A doubled quote stands for one: 'a''b' gives a'b.
    QVariant literal()
    {
        QString t;
        ++m_i;
        for (;;) {
            if (m_i >= m_s.size())
                falhar(u"texto entre aspas sem fim"_s);
            if (m_s[m_i] == u'\'') {
                if (m_i + 1 < m_s.size() && m_s[m_i + 1] == u'\'') {
                    t += u'\'';
                    m_i += 2;
                    continue;
                }
                ++m_i;
                return t;
            }
            t += m_s[m_i++];
        }
    }
    // The decimal mark is the point whatever the locale; the comma is left for separating
    // arguments. A sign is not read here but in unario().
    QVariant numero()
    {
        const qsizetype inicio = m_i;
        while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == u'.'))
            ++m_i;
        return m_s.mid(inicio, m_i - inicio).toDouble();
    }
    QString identificador()
    {
        espacos();
        const qsizetype inicio = m_i;
        // '#' is part of a name so that Page#, TotalPages# and Line# are read whole.
        while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'_' || m_s[m_i] == u'#'))
            ++m_i;
        if (m_i == inicio)
            falhar(u"nome esperado"_s);
        return m_s.mid(inicio, m_i - inicio);
    }

    // A dataset's field (Nome."Campo"), a function call or a variable.
    QVariant referencia(const QString &nome)
    {
        // The dot must follow the name directly, as spaces are skipped only afterwards. A quoted
        // field name may contain spaces and runs to the next double quote, with no escape for one
        // inside it.
        if (m_i < m_s.size() && m_s[m_i] == u'.') {
            ++m_i;
            QString campo;
            if (m_i < m_s.size() && m_s[m_i] == u'"') {
                const qsizetype fim = m_s.indexOf(u'"', m_i + 1);
                if (fim < 0)
                    falhar(u"nome de campo sem aspas de fechamento"_s);
                campo = m_s.mid(m_i + 1, fim - m_i - 1);
                m_i = fim + 1;
            } else {
                campo = identificador();
            }
            return campoDe(nome, campo);
        }
        espacos();
        // Checked before the variables, so a name followed by "(" is taken as a function even if a
        // variable shares it.
        if (simbolo(u'('))
            return funcao(nome);
        const QString n = nome.toLower();
        // Names match in any case, with or without '#'. The result is made double so that ehNumero
        // accepts it and it compares and adds as a number.
        if (n == u"page#" || n == u"page")
            return double(m_amb.Pagina);
        if (n == u"totalpages#" || n == u"totalpages")
            return double(m_amb.TotalPaginas);
        if (n == u"line#" || n == u"line")
            return double(m_amb.Linha);
        if (n == u"date")
            return QDate::currentDate();
        if (n == u"time")
            return QTime::currentTime();
        if (n == u"now")
            return QDateTime::currentDateTime();
        if (n == u"true")
            return true;
        if (n == u"false")
            return false;
        falhar(u"\"%1\" não é um campo, uma variável ou uma função que o programa conheça"_s.arg(nome));
    }

    // Looks up the dataset, then the field, then the value in the current row, and throws with the
    // name concerned if either of the first two is missing. An environment with no DataSet
    // callback counts as having no datasets.
    QVariant campoDe(const QString &conjunto, const QString &campo)
    {
        const vx::report::TDataSetFR *ds = m_amb.DataSet ? m_amb.DataSet(conjunto) : nullptr;
        if (!ds)
            falhar(u"não há o conjunto de dados \"%1\""_s.arg(conjunto));
        const vx::report::TCampoFR *def = ds->Campo(campo);
        if (!def)
            falhar(u"o conjunto de dados \"%1\" não tem o campo \"%2\""_s.arg(conjunto, campo));
        // The row comes from the dataset's own UserName in lower case, not from the name as
        // written, so the keys of Linhas must be lower case. With no entry, row 0 is read.
        const QVariant v = ds->Valor(def->Nome, m_amb.Linhas.value(ds->UserName().toLower(), 0));
        switch (def->Tipo) {
        case TTipoCampoFR::ftFloat:
        case TTipoCampoFR::ftInteger:
            return v.isNull() ? QVariant() : QVariant(v.toDouble());
        case TTipoCampoFR::ftString:
            return v.toString();
        default:
            return v;
        }
    }

    QVariant funcao(const QString &nome)
    {
        QVariantList args;
        espacos();
        if (!simbolo(u')')) {
            for (;;) {
                // Each argument is a full expression, evaluated before the function is chosen. iif
                // therefore computes both branches: a division by zero in the one not selected
                // still throws.
                args.append(ou());
                espacos();
                if (simbolo(u')'))
                    break;
                esperar(u',');
            }
        }
        const QString n = nome.toLower();
        const auto aridade = [&](int quantos) {
            if (args.size() != quantos)
                falhar(u"%1 pede %2 argumentos"_s.arg(nome).arg(quantos));
        };
        if (n == u"iif") {
            aridade(3);
            return verdadeiro(args[0]) ? args[1] : args[2];
        }
        if (n == u"formatfloat") {
            aridade(2);
            // The mask is the first argument and the value the second, hence the swap in this
            // call.
            return FormatarNumeroFR(args[1].toDouble(), args[0].toString());
        }
        if (n == u"formatdatetime") {
            aridade(2);
            const QDateTime d = comoDataHora(args[1]);
            // A value that is no date gives an empty text, not an error.
            return d.isValid() ? d.toString(padraoDeData(args[0].toString())) : QString();
        }
        if (n == u"uppercase") {
            aridade(1);
            return texto(args[0]).toUpper();
        }
        if (n == u"lowercase") {
            aridade(1);
            return texto(args[0]).toLower();
        }
        if (n == u"trim") {
            aridade(1);
            return texto(args[0]).trimmed();
        }
        if (n == u"copy") {
            aridade(3);
            // Positions count from 1: copy('ABCDE', 2, 3) becomes mid(1, 3) and gives "BCD". The
            // clamp on the length matters because mid() takes -1 as "to the end"; a start of 0
            // reads from the first character.
            return texto(args[0]).mid(qMax(0, int(args[1].toDouble()) - 1), qMax(0, int(args[2].toDouble())));
        }
        falhar(u"a função \"%1\" não é uma das que o programa conhece"_s.arg(nome));
    }

    static QString texto(const QVariant &v) { return TextoDoValorFR(v, {}); }

    void espacos()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }
    // Consumes the character only when it matches, so callers can try one symbol after another; on
    // failure only spaces have been skipped.
    bool simbolo(QChar c)
    {
        espacos();
        if (m_i < m_s.size() && m_s[m_i] == c) {
            ++m_i;
            return true;
        }
        return false;
    }
    void esperar(QChar c)
    {
        if (!simbolo(c))
            falhar(u"\"%1\" esperado"_s.arg(c));
    }
    bool palavra(QStringView p)
    {
        espacos();
        const qsizetype fim = m_i + p.size();
        if (fim > m_s.size() || QStringView(m_s).mid(m_i, p.size()).compare(p, Qt::CaseInsensitive) != 0)
            return false;
        // Requires the word to end here, so a name such as "orcamento" is not read as "or"
        // followed by "camento".
        if (fim < m_s.size() && (m_s[fim].isLetterOrNumber() || m_s[fim] == u'_'))
            return false;
        m_i = fim;
        return true;
    }

    [[noreturn]] void falhar(const QString &motivo) const
    {
        // The three texts go into one arg() call because it substitutes in a single pass. In
        // chained calls, a "%2.2n" inside the expression would be taken for a placeholder.
        throw vx::Error(u"O modelo de impressão tem uma expressão que não pôde ser lida em %1: [%2] (%3)."_s.arg(
            m_amb.Objeto, m_s, motivo));
    }

    QString m_s;
    qsizetype m_i = 0;
    const TAmbienteFR &m_amb;
};

// The "%2.2n" family of the display formats: n with thousands, f without,
// m as money, d whole.
bool formatoPercentual(double v, const QString &formato, QString &saida)
{
    // The width is accepted and ignored. For "%2.2n" the decimals are 2; "%.3f" gives 3, and "%n"
    // falls back to 2.
    static const QRegularExpression re(u"^%-?\\d*(?:\\.(\\d+))?([nfmdgNFMDG])$"_s);
    const QRegularExpressionMatch m = re.match(formato.trimmed());
    if (!m.hasMatch())
        return false;
    const int casas = m.captured(1).isEmpty() ? 2 : m.captured(1).toInt();
    const QChar tipo = m.captured(2).at(0).toLower();
    // The point belongs to the mask only when decimals follow: "%.0n" yields "#,##0", while
    // "%2.2n" yields "#,##0.00".
    const QString zeros = casas > 0 ? u"."_s + QString(casas, u'0') : QString();
    if (tipo == u'n')
        saida = FormatarNumeroFR(v, u"#,##0"_s + zeros);
    else if (tipo == u'f')
        saida = FormatarNumeroFR(v, u"0"_s + zeros);
    else if (tipo == u'm')
        saida = (v < 0 ? u"-R$ "_s : u"R$ "_s) + FormatarNumeroFR(std::abs(v), u"#,##0"_s + zeros);
    else if (tipo == u'd')
        saida = FormatarNumeroFR(v, u"0"_s);
    else
        saida = geral(v);
    return true;
}

} // namespace

QVariant AvaliarExpressaoFR(const QString &expressao, const TAmbienteFR &ambiente)
{
    // The evaluator lives only for this statement, so its reference to ambiente stays valid
    // throughout.
    return Avaliador(expressao, ambiente).avaliar();
}

// Splits the mask into sections, picks one by the sign of the value, then separates that section
// into leading text, digit mask and trailing text; only the digit mask goes to FormatarComMascara.
QString FormatarNumeroFR(double valor, const QString &mascara)
{
    // Sections: positive;negative;zero. A negative section prints the
    // value without its sign.
    QStringList secoes;
    QString atual;
    QChar aspas;
    for (QChar c : mascara) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            // Quotes are kept in this pass, since a ';' inside them must not split and the second
            // pass still needs them to recognise literal text.
            atual += c;
        } else if (c == u'"' || c == u'\'') {
            aspas = c;
            atual += c;
        } else if (c == u';') {
            secoes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    secoes << atual;
    QString secao = secoes[0];
    bool semSinal = false;
    // An empty or absent section falls back to the first, sign included. With "0.00;(0.00)" and
    // -5, the second section is used and 5 is formatted between the parentheses.
    if (valor < 0 && secoes.size() > 1 && !secoes[1].isEmpty()) {
        secao = secoes[1];
        semSinal = true;
    } else if (valor == 0 && secoes.size() > 2 && !secoes[2].isEmpty()) {
        secao = secoes[2];
    }
    // The digits' part, and what the designer wrote around it.
    QString antes, digitos, depois;
    // Reset because a mask with an unclosed quote leaves it set from the first pass.
    aspas = QChar();
    for (QChar c : secao) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                (digitos.isEmpty() ? antes : depois) += c;
        } else if (c == u'"' || c == u'\'') {
            // Quotes are dropped here and their content is literal. Once trailing text has begun,
            // later digit marks are literal too. A point or comma meant as leading text has to be
            // quoted, or it would start the digit mask.
            aspas = c;
        } else if ((c == u'#' || c == u'0' || c == u',' || c == u'.') && depois.isEmpty()) {
            digitos += c;
        } else {
            (digitos.isEmpty() ? antes : depois) += c;
        }
    }
    // A section of plain text prints as it is, without the number: "0.00;;-" shows "-" for zero.
    if (digitos.isEmpty())
        return antes + depois;
    const double v = semSinal ? std::abs(valor) : valor;
    return antes + vx::nfe::FormatarComMascara(vx::dfe::Decimal::fromDouble(v), digitos) + depois;
}

// The order of tests decides the result: null first, then numbers, booleans, dates, and last the
// variant's own text. A number returns before the date format is tried, so it is never read as a
// date.
QString TextoDoValorFR(const QVariant &valor, const TFormatoFR &formato)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    if (ehNumero(valor)) {
        const double v = valor.toDouble();
        // Tests for exact zero, before rounding: 0.001 is still printed, even under a mask that
        // shows it as zero.
        if (formato.OcultarZeros && v == 0)
            return {};
        QString saida;
        if (formato.Tipo.compare(u"fkNumeric"_s, Qt::CaseInsensitive) == 0 && !formato.Formato.isEmpty()) {
            // The percent form is tried first; a format that does not match it is used as a digit
            // mask.
            if (formatoPercentual(v, formato.Formato, saida))
                return saida;
            return FormatarNumeroFR(v, formato.Formato);
        }
        return geral(v);
    }
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool() ? u"True"_s : u"False"_s;
    // Applies to texts as well: "2024-03-05" with "dd/mm/yyyy" prints 05/03/2024. A text that is
    // no date falls through and prints unchanged.
    if (formato.Tipo.compare(u"fkDateTime"_s, Qt::CaseInsensitive) == 0 && !formato.Formato.isEmpty()) {
        const QDateTime d = comoDataHora(valor);
        if (d.isValid())
            return d.toString(padraoDeData(formato.Formato));
    }
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(u"dd/MM/yyyy"_s);
    case QMetaType::QTime:
        return valor.toTime().toString(u"HH:mm:ss"_s);
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(u"dd/MM/yyyy HH:mm:ss"_s);
    default:
        return valor.toString();
    }
}

QString PreencherTextoFR(const QString &texto, const QString &delimitadores, const TFormatoFR &formato,
                         const TAmbienteFR &ambiente)
{
    // The delimiters arrive as "open,close". Without a comma, or with nothing before it, square
    // brackets are used.
    const qsizetype virgula = delimitadores.indexOf(u',');
    const QString abre = virgula > 0 ? delimitadores.left(virgula) : u"["_s;
    const QString fecha = virgula > 0 ? delimitadores.mid(virgula + 1) : u"]"_s;
    QString saida;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype inicio = texto.indexOf(abre, i);
        if (inicio < 0) {
            saida += QStringView(texto).mid(i);
            break;
        }
        saida += QStringView(texto).mid(i, inicio - i);
        // The closing mark that matches, past nested ones and quoted texts.
        qsizetype j = inicio + abre.size();
        int nivel = 1;
        bool aspas = false;
        for (; j < texto.size(); ++j) {
            if (texto[j] == u'\'') {
                // Delimiters inside a quoted text do not count, so "['a]']" ends at the last
                // bracket. A doubled quote toggles twice and leaves the state unchanged.
                aspas = !aspas;
                continue;
            }
            if (aspas)
                continue;
            // The level drops only when a closing mark is found, and the scan stops at the one
            // that brings it to 0; inner pairs stay in the expression.
            if (QStringView(texto).mid(j).startsWith(fecha) && --nivel == 0)
                break;
            if (QStringView(texto).mid(j).startsWith(abre) && abre != fecha)
                ++nivel;
        }
        if (j >= texto.size())
            throw vx::Error(u"O modelo de impressão tem uma expressão sem \"%1\" de fechamento em %2: %3."_s.arg(
                fecha, ambiente.Objeto, texto.mid(inicio, 40)));
        const QString expressao = texto.mid(inicio + abre.size(), j - inicio - abre.size());
        saida += TextoDoValorFR(AvaliarExpressaoFR(expressao, ambiente), formato);
        // Goes on after the closing mark in the source text. The inserted value is not scanned
        // again, so a field containing "[" prints as it is.
        i = j + fecha.size();
    }
    return saida;
}

bool UsaPaginasFR(const QString &texto)
{
    // A plain substring test that finds Page, Page# and TotalPages in any case. It also answers
    // true for ordinary text containing "page", so true means the pages may be used, not that they
    // are.
    return texto.contains(u"Page"_s, Qt::CaseInsensitive);
}

} // namespace vx::nfse::fr
