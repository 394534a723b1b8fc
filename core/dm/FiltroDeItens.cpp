/*
 * Turns the user's stored filter lines into a parenthesised SQL condition with bound values.
 * Montar passes each non-blank line to Ler, which walks it with a Leitor in the fixed order
 * connective, column, operator, literal and throws at the first piece that does not fit. Only
 * column names from Colunas() and operators from a fixed set reach the SQL text; literals travel
 * in the value list, in the order of their placeholders.
 */
#include "core/dm/FiltroDeItens.h"

#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx {

namespace {

// Reads one token after skipping blanks: a word, an operator or a literal.
class Leitor
{
public:
    explicit Leitor(const QString &t) : m_t(t) {}
    void pularBrancos()
    {
        while (m_i < m_t.size() && m_t[m_i].isSpace())
            ++m_i;
    }
    bool fim()
    {
        pularBrancos();
        return m_i >= m_t.size();
    }
    QString palavra()
    {
        pularBrancos();
        const qsizetype inicio = m_i;
        while (m_i < m_t.size() && (m_t[m_i].isLetterOrNumber() || m_t[m_i] == u'_' || m_t[m_i] == u'.'))
            ++m_i;
        return m_t.mid(inicio, m_i - inicio);
    }
    // Gives the operator in its SQL spelling, or an empty string with the position put back when
    // there is none.
    QString operador()
    {
        pularBrancos();
        // Two-character symbols come first: with "<" ahead, "<=" would be read as "<" and leave
        // "=" where the literal is expected.
        static const QStringList simbolos{u"<="_s, u">="_s, u"<>"_s, u"!="_s, u"="_s, u"<"_s, u">"_s};
        for (const QString &s : simbolos)
            if (m_t.mid(m_i, s.size()) == s) {
                m_i += s.size();
                return s == u"!="_s ? u"<>"_s : s;
            }
        const qsizetype volta = m_i;
        const QString p = palavra().toUpper();
        if (p == u"LIKE"_s)
            return p;
        if (p == u"NOT"_s && palavra().toUpper() == u"LIKE"_s)
            return u"NOT LIKE"_s;
        m_i = volta;
        return {};
    }
    // Reads a quoted text or a number, nullopt for neither. 'D''Agua' gives D'Agua; 12 becomes an
    // integer and -12.5 a double; "1.2.3" or a lone "-" fails in the conversion.
    std::optional<QVariant> literal()
    {
        pularBrancos();
        if (m_i >= m_t.size())
            return std::nullopt;
        if (m_t[m_i] == u'\'') {
            QString texto;
            ++m_i;
            while (m_i < m_t.size()) {
                if (m_t[m_i] == u'\'') {
                    if (m_i + 1 < m_t.size() && m_t[m_i + 1] == u'\'') {
                        texto += u'\'';
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    return QVariant(texto);
                }
                texto += m_t[m_i++];
            }
            return std::nullopt; // an unclosed quote
        }
        const qsizetype inicio = m_i;
        if (m_t[m_i] == u'-')
            ++m_i;
        while (m_i < m_t.size() && (m_t[m_i].isDigit() || m_t[m_i] == u'.'))
            ++m_i;
        const QString numero = m_t.mid(inicio, m_i - inicio);
        bool ok = false;
        if (numero.contains(u'.')) {
            const double d = numero.toDouble(&ok);
            return ok ? std::optional<QVariant>(d) : std::nullopt;
        }
        const qlonglong n = numero.toLongLong(&ok);
        return ok ? std::optional<QVariant>(n) : std::nullopt;
    }

private:
    // A reference, so the line must outlive the reader.
    const QString &m_t;
    qsizetype m_i = 0;
};

} // namespace

const QStringList &FiltroDeItens::Colunas()
{
    static const QStringList c{u"cditem"_s,   u"cdemp"_s,   u"cdfor"_s,    u"deitem"_s,     u"undven"_s,
                               u"mrcitem"_s,  u"cdgruit"_s, u"subgru"_s,   u"familiait"_s,  u"codcst"_s,
                               u"clasfis"_s,  u"codncm"_s,  u"ativosn"_s,  u"negativo"_s,   u"barcodeit"_s,
                               u"cod_do_fab"_s, u"empit"_s, u"servicosn"_s, u"itprodsn"_s,  u"dispven"_s,
                               u"preco"_s,    u"precomin"_s, u"pesobr"_s,  u"oldcod"_s,     u"matprima"_s};
    return c;
}

FiltroDeItens::Condicao FiltroDeItens::Ler(const QString &linha)
{
    // It only throws; the Condicao return type just lets callers write "return recusar()".
    const auto recusar = [&linha]() -> Condicao {
        throw Error(u"Filtro de itens inválido: \""_s + linha.trimmed()
                    + u"\". Use: AND ou OR, uma coluna do produto, um operador e um valor."_s);
    };
    Leitor l(linha);
    Condicao c;
    c.conectivo = l.palavra().toUpper();
    if (c.conectivo != u"AND"_s && c.conectivo != u"OR"_s)
        return recusar();
    // palavra() accepts dots, so "t_itens.preco" arrives as one word and loses its 8-character
    // prefix.
    QString coluna = l.palavra().toLower();
    if (coluna.startsWith(u"t_itens."_s))
        coluna = coluna.mid(8);
    if (!Colunas().contains(coluna))
        return recusar();
    c.coluna = coluna;
    c.operador = l.operador();
    if (c.operador.isEmpty())
        return recusar();
    const auto valor = l.literal();
    // Text left after the literal refuses the line: "AND preco > 10 x" reads 10 and then fails
    // here.
    if (!valor || !l.fim())
        return recusar();
    c.valor = *valor;
    return c;
}

QString FiltroDeItens::Montar(const QStringList &linhas, QVariantList &valores, const QString &prefixo)
{
    QString grupo;
    // Collected apart, so valores is untouched when a later line throws.
    QVariantList lidos;
    for (const QString &linha : linhas) {
        if (linha.trimmed().isEmpty())
            continue;
        const Condicao c = Ler(linha);
        // The first condition's connective is not written. "AND mrcitem = 'X'" and "OR preco > 10"
        // give " AND (t_itens.mrcitem = ? OR t_itens.preco > ?)" with X and 10.
        if (!grupo.isEmpty())
            grupo += u' ' + c.conectivo + u' ';
        grupo += prefixo + c.coluna + u' ' + c.operador + u" ?"_s;
        lidos << c.valor;
    }
    if (grupo.isEmpty())
        return {};
    valores << lidos;
    return u" AND ("_s + grupo + u')';
}

} // namespace vx
