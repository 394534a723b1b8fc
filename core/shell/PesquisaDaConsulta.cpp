/*
 * Runs the search behind a consultation window: it turns a requested table, fields, filters and
 * typed text into SELECT statements and keeps the rows read so far. The constructor resolves the
 * requested names against the known columns and throws on an unknown one, so later statements are
 * built from resolved expressions and bound values. A new search drops the old rows, reads the
 * first page and may retry with another condition; further pages are appended, using the count of
 * rows held as offset. The field, text and mode in force shape each page's statement and must not
 * change between pages of one search.
 */
#include "core/shell/PesquisaDaConsulta.h"

#include "core/db/Session.h"
#include "core/migration/IndiceDaBuscaDeProdutos.h"
#include "core/migration/BuscaPorTrigramas.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/Visoes.h"
#include "core/shell/TextoNaConsulta.h"
#include "core/shell/VariantesDoTelefone.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::shell {

namespace {

const QString ParDeBairros = u"t_bai,t_cid"_s;
const QString Saldos = u"t_saldoit"_s;

// Names are put into the SQL text and cannot be bound as values, so only letters, digits and
// underscores pass, with no digit first.
bool identificador(const QString &s)
{
    static const QRegularExpression re(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return re.match(s).hasMatch();
}

bool mesmoNome(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The relation's name as the schema spells it; empty when the schema has
// no such table or view.
QString relacaoDoEsquema(const QString &nome)
{
    if (!identificador(nome))
        return {};
    // Returns the schema's spelling, so the statements carry that name and not the caller's text.
    // Tables are looked up before views.
    if (const TabelaDoEsquema *t = EsquemaBase::Tabela(nome))
        return t->nome();
    for (const DefinicaoDeVisao &v : VisoesDoEsquema())
        if (mesmoNome(v.nome, nome))
            return v.nome;
    return {};
}

// Each text starts with a blank because it is appended straight to the column's expression.
QString operador(FiltroDaConsulta::Operador op)
{
    using O = FiltroDaConsulta::Operador;
    switch (op) {
    case O::Igual: return u" = ?"_s;
    case O::Diferente: return u" <> ?"_s;
    case O::Menor: return u" < ?"_s;
    case O::MenorOuIgual: return u" <= ?"_s;
    case O::Maior: return u" > ?"_s;
    case O::MaiorOuIgual: return u" >= ?"_s;
    case O::Como: return u" LIKE ?"_s;
    case O::NaoComo: return u" NOT LIKE ?"_s;
    case O::Nulo: return u" IS NULL"_s;
    case O::NaoNulo: return u" IS NOT NULL"_s;
    // Needs one mark per value, so montar builds it with lista instead.
    case O::Em: break;
    }
    return {};
}

// For tables the schema defines, this decides how a column is searched: only Decimal gets the
// amount comparison in montar.
TipoDaColuna tipoDoEsquema(orm::SqlKind tipo)
{
    using K = orm::SqlKind;
    switch (tipo) {
    case K::Varchar:
    case K::Char:
    case K::LongText:
        return TipoDaColuna::Texto;
    case K::Integer:
    case K::SmallInt:
    case K::BigInt:
        return TipoDaColuna::Inteiro;
    case K::Numeric:
        return TipoDaColuna::Decimal;
    case K::Date:
        return TipoDaColuna::Data;
    case K::DateTime:
        return TipoDaColuna::Momento;
    case K::Time:
        return TipoDaColuna::Hora;
    case K::Boolean:
    case K::Binary:
        break;
    }
    return TipoDaColuna::Outro;
}

// A relation the schema does not define (a view): the type its field
// reports, which each driver derives from the column's declaration.
TipoDaColuna tipoDoCampo(QMetaType tipo)
{
    switch (tipo.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TipoDaColuna::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return TipoDaColuna::Decimal;
    case QMetaType::QDate:
        return TipoDaColuna::Data;
    case QMetaType::QDateTime:
        return TipoDaColuna::Momento;
    case QMetaType::QTime:
        return TipoDaColuna::Hora;
    case QMetaType::QString:
        return TipoDaColuna::Texto;
    default:
        return TipoDaColuna::Outro;
    }
}

// lista(3) gives "(?, ?, ?)". Both callers test for an empty list first, since zero would give
// "()".
QString lista(qsizetype n)
{
    QStringList marcas;
    for (qsizetype i = 0; i < n; ++i)
        marcas << u"?"_s;
    return u"("_s + marcas.join(u", "_s) + u')';
}

} // namespace

// Repairs UTF-8 text that was once read as Windows-1252, by encoding it back to its bytes and
// decoding those as UTF-8: "CÃ³digo" becomes the bytes C3 B3 for the accented letter and reads
// "Código".
QString CorrigeAcentuacaoDoTitulo(const QString &texto)
{
    // In Windows-1252 these are the bytes C3, C2 and E2, which begin the UTF-8 forms of accented
    // Latin letters and of typographic dashes and quotes. A text with none of them is left alone.
    if (!texto.contains(u'Ã') && !texto.contains(u'Â') && !texto.contains(u'â'))
        return texto;
    QStringEncoder para1252("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray bytes = para1252.encode(texto);
    // A character outside Windows-1252 shows that the text did not come from such a misreading.
    if (para1252.hasError())
        return texto;
    QStringDecoder deUtf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString lido = deUtf8.decode(bytes);
    // A correct title survives here: "SÃO" encodes to C3 followed by the letter O, which is not
    // valid UTF-8, so the text comes back unchanged.
    return deUtf8.hasError() ? texto : lido;
}

PesquisaDaConsulta::PesquisaDaConsulta(Session &session, const PedidoDeConsulta &pedido, int empresaAtual)
    : m_session(session), m_pedido(pedido), m_empresa(empresaAtual)
{
    if (m_pedido.campos.size() > MaximoDeColunas)
        throw Error(u"A consulta aceita no máximo %1 colunas."_s.arg(MaximoDeColunas));
    if (m_pedido.titulos.size() < m_pedido.campos.size())
        throw Error(u"A consulta recebeu menos títulos que campos."_s);
    // Must precede the use of the first field below.
    if (m_pedido.campos.isEmpty())
        throw Error(u"A consulta precisa de ao menos um campo."_s);
    // Has to run before any name is resolved, because expressao searches the columns and the FROM
    // text it fills.
    carregarColunas();
    // Every name is resolved once: the pages reuse the expressions.
    for (const QString &extra : m_pedido.campos + QStringList{m_pedido.campoRetorno}) {
        // Builds the ORDER BY: the fields in the requested order, then the return field, which
        // separates rows that are equal in all the fields. A column asked for twice is kept once.
        // An unknown or empty name throws here, before any search.
        const QString e = expressao(extra);
        if (!m_ordem.contains(e))
            m_ordem << e;
    }
    // Keeps one expression per filter, in the same order, because montar pairs the two lists by
    // index.
    for (const FiltroDaConsulta &f : m_pedido.filtros)
        m_expressoesDosFiltros << expressao(f.coluna);
    m_campo = m_colunas[IndiceDaColuna(m_pedido.campos.first())].nome;
}

// Products are read with their balances in every case, the balance view only when the request
// works by company. The FROM clause, the names expressao accepts and the company in Resultado
// depend on this answer.
bool PesquisaDaConsulta::juntaSaldo() const
{
    return mesmoNome(m_principal, u"t_itens"_s) || (mesmoNome(m_principal, u"ViewSaldoEstPorEmp"_s) && m_pedido.modoEmpresa);
}

bool PesquisaDaConsulta::buscaDeProdutos() const
{
    // Only for the first attempt: in the bar code retry the whole code has to match instead.
    if (!mesmoNome(m_principal, u"t_itens"_s) || m_modo != Modo::Normal)
        return false;
    for (const QString &coluna : {u"deitem"_s, u"mrcitem"_s, u"cod_do_fab"_s, u"barcodeit"_s})
        if (mesmoNome(m_campo, coluna))
            return true;
    return false;
}

QList<PesquisaDaConsulta::Coluna> PesquisaDaConsulta::colunasDaRelacao(const QString &relacao) const
{
    // The relation's name comes from the schema, never from the caller.
    QSqlQuery q = m_session.exec(u"SELECT * FROM %1 WHERE 1 = 0"_s.arg(relacao));
    // The condition 1 = 0 returns no rows, but the result still describes its fields.
    const QSqlRecord r = q.record();
    QList<Coluna> colunas;
    const orm::TableDef *def = nullptr;
    if (const TabelaDoEsquema *t = EsquemaBase::Tabela(relacao))
        def = &t->definicao(m_session.dialect());
    for (int i = 0; i < r.count(); ++i) {
        const QString nome = r.fieldName(i);
        TipoDaColuna tipo = tipoDoCampo(r.field(i).metaType());
        if (def) {
            const int c = def->indexOf(nome);
            // A hidden column is left out of the grid, and expressao cannot find it either, so a
            // request naming it is refused.
            if (c >= 0 && def->columns[size_t(c)].isHidden())
                continue;
            // A column that the database has but the definition lacks keeps the driver's type.
            if (c >= 0)
                tipo = tipoDoEsquema(def->columns[size_t(c)].sql.kind);
        }
        colunas.append({nome, QString(), tipo});
    }
    return colunas;
}

void PesquisaDaConsulta::carregarColunas()
{
    const QString tabela = m_pedido.tabela.trimmed();
    QString semEspacos = tabela;
    semEspacos.remove(u' ');
    // Blanks are ignored, so "t_bai, t_cid" is recognised as well. The pair is tested first
    // because relacaoDoEsquema would reject the comma.
    const bool par = mesmoNome(semEspacos, ParDeBairros);
    m_principal = par ? u"t_bai"_s : relacaoDoEsquema(tabela);
    if (m_principal.isEmpty())
        throw Error(u"Tabela desconhecida na consulta: %1"_s.arg(tabela));

    // Every expression carries its relation, since joined relations share column names such as
    // cditem and a bare name would be ambiguous.
    for (const Coluna &c : colunasDaRelacao(m_principal))
        m_colunas.append({c.nome, m_principal + u'.' + c.nome, c.tipo});
    const auto existe = [this](const QString &nome) {
        for (const Coluna &c : m_colunas)
            if (mesmoNome(c.nome, nome))
                return true;
        return false;
    };
    m_from = m_principal;
    if (par) {
        // The district's own columns come first and keep their names; the
        // city adds the columns the district lacks (its name, state …).
        for (const Coluna &c : colunasDaRelacao(u"t_cid"_s))
            if (!existe(c.nome))
                m_colunas.append({c.nome, u"t_cid."_s + c.nome, c.tipo});
        // The LEFT JOIN keeps a district whose city row is missing; its city columns are then
        // null.
        m_from = u"t_bai LEFT JOIN t_cid ON t_cid.autocod = t_bai.codcid"_s;
    } else if (juntaSaldo()) {
        const bool visao = !mesmoNome(m_principal, u"t_itens"_s);
        // An inner join: a product without a balance row does not appear. The product's company is
        // matched to empitem, while t_saldoit.cdemp says whose balance it is and is filtered in
        // montar.
        m_from = u"%1 JOIN t_saldoit ON %1.cditem = t_saldoit.cditem AND %1.cdemp = t_saldoit.empitem"_s.arg(m_principal);
        // A row of the view already is one balance row: joined to that row
        // only, so a product stocked in several companies is not repeated.
        if (visao)
            m_from += u" AND t_saldoit.cdemp = %1.empsaldo"_s.arg(m_principal);
        const QList<Coluna> saldos = colunasDaRelacao(Saldos);
        const auto tipoNoSaldo = [&saldos](const QString &nome) {
            for (const Coluna &c : saldos)
                if (mesmoNome(c.nome, nome))
                    return c.tipo;
            return TipoDaColuna::Outro;
        };
        // Added only when the main relation has no column of that name, so its own column takes
        // precedence.
        if (!existe(u"Saldo"_s))
            m_colunas.append({u"Saldo"_s, u"t_saldoit.saldo"_s, tipoNoSaldo(u"saldo"_s)});
        // Renamed because the plain name cdemp would be confused with the product's own company.
        // Resultado reads the company from this column.
        if (!existe(u"empsaldo"_s))
            m_colunas.append({u"empsaldo"_s, u"t_saldoit.cdemp"_s, tipoNoSaldo(u"cdemp"_s)});
    }
    for (const Coluna &c : m_colunas)
        m_nomes << c.nome;
}

int PesquisaDaConsulta::IndiceDaColuna(const QString &nome) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (mesmoNome(m_colunas[i].nome, nome))
            return i;
    return -1;
}

TipoDaColuna PesquisaDaConsulta::Tipo(int coluna) const
{
    return coluna >= 0 && coluna < m_colunas.size() ? m_colunas[coluna].tipo : TipoDaColuna::Outro;
}

// Turns a requested name into the qualified expression for the SQL text, or throws. On products
// without an empsaldo column of their own, "empsaldo" gives "t_saldoit.cdemp".
QString PesquisaDaConsulta::expressao(const QString &coluna) const
{
    const QString nome = coluna.trimmed();
    const qsizetype ponto = nome.indexOf(u'.');
    if (ponto < 0) {
        const int i = IndiceDaColuna(nome);
        if (i < 0 || !identificador(nome))
            throw Error(u"Campo desconhecido na consulta: %1"_s.arg(coluna));
        return m_colunas[i].expressao;
    }
    // "relation.column": the relation must be one the statement reads.
    const QString rel = nome.left(ponto);
    // Everything after the first dot, so a name with two dots fails the identifier test below.
    const QString col = nome.mid(ponto + 1);
    QString relacao;
    if (mesmoNome(rel, m_principal))
        relacao = m_principal;
    else if (mesmoNome(rel, Saldos) && juntaSaldo())
        relacao = Saldos;
    else if (mesmoNome(rel, u"t_cid"_s) && mesmoNome(m_principal, u"t_bai"_s) && m_from.contains(u"t_cid"_s))
        relacao = u"t_cid"_s;
    if (relacao.isEmpty() || !identificador(col))
        throw Error(u"Campo desconhecido na consulta: %1"_s.arg(coluna));
    // Searches the relation itself and not m_colunas, so a column that the list leaves out or
    // renames, such as t_saldoit.cdemp, can still be named. This costs a query per call.
    for (const Coluna &c : colunasDaRelacao(relacao))
        if (mesmoNome(c.nome, col))
            return relacao + u'.' + c.nome;
    throw Error(u"Campo desconhecido na consulta: %1"_s.arg(coluna));
}

PesquisaDaConsulta::Comando PesquisaDaConsulta::ComandoDaPagina(int inicio) const
{
    return montar(inicio, false);
}

PesquisaDaConsulta::Comando PesquisaDaConsulta::ComandoDaJanela(int inicio) const
{
    return montar(inicio, true);
}

// Marks are filled by position, so each condition and its values must be added in the same order.
// With janela set, the text is tested on a limited set of rows, and an empty Comando means that
// this form does not apply.
PesquisaDaConsulta::Comando PesquisaDaConsulta::montar(int inicio, bool janela) const
{
    const Dialect &d = m_session.dialect();
    Comando c;
    QStringList selecao;
    // An alias is needed where the names differ, as in "t_saldoit.cdemp AS empsaldo", because the
    // outer SELECT of the window refers to columns by name.
    for (const Coluna &col : m_colunas)
        selecao << (col.expressao.section(u'.', -1) == col.nome ? col.expressao : col.expressao + u" AS "_s + col.nome);
    // The text's conditions and the others apart: the window tests the
    // text on the rows it read.
    QStringList condicoes;
    // Kept apart from c.valores because the text's marks come first in the plain statement but
    // last in the window.
    QVariantList valoresDoTexto;
    QString textoNaJanela;

    const QString campo = expressao(m_campo);
    if (mesmoNome(m_campo, u"fonecli"_s)) {
        const VariantesDoTelefone v = GerarVariantesDoTelefone(m_texto);
        // With no number recognised in the text, no condition is added and the list is limited by
        // the filters alone.
        if (!v.numeros.isEmpty()) {
            QString cond;
            // SemDdd is the second attempt of Pesquisar, which looks for the number under any area
            // code.
            if (!v.ddd.isEmpty() && m_modo != Modo::SemDdd) {
                cond = expressao(u"dddcli"_s) + u" = ? AND "_s;
                valoresDoTexto << v.ddd;
            }
            cond += campo + u" IN "_s + lista(v.numeros.size());
            for (const QString &n : v.numeros)
                valoresDoTexto << n;
            condicoes << cond;
        }
    } else if (m_modo == Modo::CodigoDeBarras) {
        condicoes << expressao(u"barcodeit"_s) + u" = ?"_s;
        valoresDoTexto << m_texto.trimmed();
    } else if (buscaDeProdutos()) {
        // The product search of every product screen: descriptions are
        // stored folded, so the typed text is folded alike and the column
        // compared as stored, which lets the trigram index serve "contains";
        // under three characters only "begins with" is searched.
        const QString texto = RemoveAcentos(m_texto).trimmed();
        // A leading blank asks for "contains". It is read from m_texto because trimming has
        // already removed it from texto.
        const bool contem = m_texto.startsWith(u' ') && texto.size() >= MinimoParaConterProduto;
        // This clause only narrows the candidates, and the LIKE below still decides. A typed % or
        // _ is a wildcard to LIKE but not to the trigram search, so such texts skip it.
        if (contem && d.isSQLite() && !texto.contains(u'%') && !texto.contains(u'_')) {
            condicoes << u"%1.cditem IN (%2)"_s.arg(m_principal, CodigosPelosTrigramasDosProdutos());
            valoresDoTexto << FraseDaBuscaPorTrigramas(m_campo.toLower(), texto);
        }
        condicoes << d.ciLike(campo, u"?"_s);
        // "123" searches "123%" and " 123" searches "%123%", but " 12" is too short and searches
        // "12%".
        valoresDoTexto << (contem ? u"%"_s : QString()) + texto + u'%';
        // An empty text matches any description, so testing it on a window first would gain
        // nothing.
        if (!texto.isEmpty())
            textoNaJanela = d.ciLike(u"x."_s + m_campo, u"?"_s);
    } else if (const std::optional<Currency> valor = Currency::parse(m_texto.trimmed());
               valor && m_colunas[IndiceDaColuna(m_campo)].tipo == TipoDaColuna::Decimal) {
        // An amount is typed as the grid shows it ("1.412,50"), which is not
        // the engine's text of the number ("1412.5" here, "1412.5000" there):
        // the whole amount, or the number's digits begun with what was typed;
        // a text the engine's own form begins with ("412.5") is still found.
        const QString antes = m_texto.startsWith(u' ') ? u"%"_s : QString();
        // The dots go before the comma becomes one, otherwise the decimal point would be lost:
        // "1.412,5" becomes "1412.5", and the pattern "1412.5%" matches both "1412.5" and
        // "1412.5000".
        QString digitos = m_texto.trimmed();
        digitos.remove(u'.').replace(u',', u'.');
        condicoes << u"(%1 = ? OR CAST(%1 AS TEXT) LIKE ? OR CAST(%1 AS TEXT) LIKE ?)"_s.arg(campo);
        // One value for each of the three marks: the amount, its digits in the engine's form, and
        // the text as typed.
        valoresDoTexto << valor->toVariant() << antes + digitos + u'%' << antes + m_texto.trimmed() + u'%';
    } else {
        // The same rule for the leading blank, without a minimum length. The cast lets numbers and
        // dates be searched by their beginning: "12" finds 12, 120 and 1234.
        QString padrao = m_texto.startsWith(u' ') ? u"%"_s : QString();
        padrao += m_texto.trimmed() + u'%';
        condicoes << d.ciLike(u"CAST(%1 AS TEXT)"_s.arg(campo), u"?"_s);
        valoresDoTexto << padrao;
    }

    if (janela && textoNaJanela.isEmpty())
        return {};
    // Sets the text's conditions aside so that condicoes can collect those of company and filters,
    // which both forms of the statement use.
    const QStringList doTexto = condicoes;
    condicoes.clear();
    const auto nomeiaOFiltro = [this](const QString &coluna) {
        return std::any_of(m_pedido.filtros.cbegin(), m_pedido.filtros.cend(),
                           [&coluna](const FiltroDaConsulta &f) { return mesmoNome(f.coluna.trimmed(), coluna); });
    };
    if (mesmoNome(m_principal, u"ViewSaldoEstPorEmp"_s)) {
        // The logged company's balances, unless the request names the
        // balance company itself (another store's balances, say): both
        // together would find nothing.
        if (!nomeiaOFiltro(u"empsaldo"_s)) {
            condicoes << m_principal + u".empsaldo = ?"_s;
            c.valores << m_empresa;
        }
    } else if (mesmoNome(m_principal, u"t_itens"_s) && !nomeiaOFiltro(u"t_saldoit.cdemp"_s)) {
        // The logged company's balances, unless the request names the
        // warehouse itself (the exchange row's warehouse, say).
        condicoes << u"t_saldoit.cdemp = ?"_s;
        c.valores << m_empresa;
    }

    for (qsizetype i = 0; i < m_pedido.filtros.size(); ++i) {
        const FiltroDaConsulta &f = m_pedido.filtros[i];
        const QString &e = m_expressoesDosFiltros[i];
        if (f.operador == FiltroDaConsulta::Operador::Em) {
            const QVariantList valores = f.valor.toList();
            // An empty list allows no value, so the search finds nothing. Leaving the filter out
            // would return every row instead.
            if (valores.isEmpty()) {
                condicoes << u"1 = 0"_s;
                continue;
            }
            condicoes << e + u" IN "_s + lista(valores.size());
            c.valores << valores;
            continue;
        }
        condicoes << e + operador(f.operador);
        // The null tests have no mark, and a value bound for them would shift all the later ones.
        if (f.operador != FiltroDaConsulta::Operador::Nulo && f.operador != FiltroDaConsulta::Operador::NaoNulo)
            c.valores << f.valor;
    }

    if (janela) {
        // The first products in the result's order (the order of the
        // search's index), then the text on them.
        QStringList nomes;
        // The outer SELECT sees only the names under x, so each order expression is translated to
        // its column's name.
        for (const QString &e : m_ordem) {
            const auto col = std::find_if(m_colunas.cbegin(), m_colunas.cend(),
                                          [&](const Coluna &k) { return mesmoNome(k.expressao, e); });
            // An order column missing from the list cannot be named outside, so the window is
            // given up and the plain statement is used.
            if (col == m_colunas.cend())
                return {};
            nomes << u"x."_s + col->nome;
        }
        QStringList daJanela;
        for (const Coluna &col : m_colunas)
            daJanela << u"x."_s + col.nome;
        // The inner SELECT takes the first rows that pass the filters, and the outer one tests the
        // text and applies the offset. The window is the start of the full order, so inicio counts
        // the same matches here as in the plain statement.
        c.sql = u"SELECT "_s + daJanela.join(u", "_s) + u" FROM (SELECT "_s + selecao.join(u", "_s) + u" FROM "_s
                + m_from;
        if (!condicoes.isEmpty())
            c.sql += u" WHERE "_s + condicoes.join(u" AND "_s);
        c.sql += u" ORDER BY "_s + m_ordem.join(u", "_s) + d.limit(JanelaDeProdutos) + u") x WHERE "_s + textoNaJanela
                 + u" ORDER BY "_s + nomes.join(u", "_s) + d.limit(LinhasPorPagina + 1, inicio);
        // The last value is the LIKE pattern. A trigram phrase before it belongs to a condition
        // that the window does not contain. The filters' marks are inside the subquery, hence
        // their values come first.
        c.valores << valoresDoTexto.last();
        return c;
    }
    // Conditions and values are put together in the same order, text first, so that the marks
    // still fit.
    condicoes = doTexto + condicoes;
    c.valores = valoresDoTexto + c.valores;
    c.sql = u"SELECT "_s + selecao.join(u", "_s) + u" FROM "_s + m_from;
    if (!condicoes.isEmpty())
        c.sql += u" WHERE "_s + condicoes.join(u" AND "_s);
    // Paging by offset relies on the same order for each page. The extra row only tells whether
    // more rows follow.
    c.sql += u" ORDER BY "_s + m_ordem.join(u", "_s) + d.limit(LinhasPorPagina + 1, inicio);
    return c;
}

void PesquisaDaConsulta::lerPagina()
{
    // The rows already held are the offset of the next page, so m_linhas must contain nothing but
    // the current search's rows.
    const int inicio = int(m_linhas.size());
    const auto ler = [this](const Comando &c) {
        QList<QVariantList> linhas;
        QSqlQuery q = m_session.exec(c.sql, c.valores);
        // Lets one row more than a page through, as the statement asks for.
        while (q.next() && linhas.size() <= LinhasPorPagina) {
            QVariantList linha;
            linha.reserve(m_colunas.size());
            // Values follow the order of m_colunas, which is also the SELECT's, so a column's
            // index finds its value in Valor and Texto.
            for (int i = 0; i < m_colunas.size(); ++i)
                linha << q.value(i);
            linhas << linha;
        }
        return linhas;
    };
    // A product text is first tested on the first products in order: when
    // they hold the whole page and one row more, that is the page (every
    // other match sorts after them). Otherwise the whole statement, narrowed
    // by the trigram index, reads it.
    QList<QVariantList> linhas;
    if (const Comando j = ComandoDaJanela(inicio); !j.sql.isEmpty())
        linhas = ler(j);
    // A shorter result may have missed matches beyond the window, so it is replaced as a whole,
    // not completed. The same test runs the plain statement when there was no window.
    if (linhas.size() <= LinhasPorPagina)
        linhas = ler(ComandoDaPagina(inicio));
    // The extra row is dropped here and read again as the first of the next page, because the
    // offset counts only the rows kept.
    m_haMais = linhas.size() > LinhasPorPagina;
    if (m_haMais)
        linhas.removeLast();
    m_linhas << linhas;
}

void PesquisaDaConsulta::Pesquisar(const QString &texto)
{
    // Empties the rows, so that the page read below starts at offset 0.
    Fechar();
    m_texto = texto;
    // A retry of the previous search may have left another mode behind.
    m_modo = Modo::Normal;
    lerPagina();
    // Nothing was found with the area code, so the number is tried alone. Without an area code in
    // the text the second statement would be the same.
    if (m_linhas.isEmpty() && mesmoNome(m_campo, u"fonecli"_s)
        && !GerarVariantesDoTelefone(texto).ddd.isEmpty()) {
        m_modo = Modo::SemDdd;
        lerPagina();
    } else if (m_linhas.isEmpty() && !texto.trimmed().isEmpty()
               && (mesmoNome(m_principal, u"t_itens"_s) || mesmoNome(m_principal, u"ViewSaldoEstPorEmp"_s))
               && IndiceDaColuna(u"barcodeit"_s) >= 0 && !mesmoNome(m_campo, u"barcodeit"_s)) {
        // The text matched nothing in the chosen field, so it is taken as a whole bar code. The
        // mode stays set, and further pages use the same condition.
        m_modo = Modo::CodigoDeBarras;
        lerPagina();
    }
    // Set only after the reading: if a statement throws, the search stays closed and Resultado
    // returns an empty answer.
    m_aberta = true;
}

void PesquisaDaConsulta::BuscarMais()
{
    if (HaMais())
        lerPagina();
}

// Leaves m_texto and m_modo as they are; Pesquisar sets both before it reads again.
void PesquisaDaConsulta::Fechar()
{
    m_aberta = false;
    m_haMais = false;
    m_linhas.clear();
}

// An unknown column and a row out of range both give an invalid QVariant, which becomes an empty
// text in Resultado.
QVariant PesquisaDaConsulta::Valor(int linha, const QString &coluna) const
{
    const int i = IndiceDaColuna(coluna);
    if (linha < 0 || linha >= m_linhas.size() || i < 0)
        return {};
    return m_linhas[linha][i];
}

QString PesquisaDaConsulta::Texto(int linha, int coluna, const QString &formato) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= m_colunas.size())
        return {};
    return TextoNaConsulta(m_linhas[linha][coluna], Tipo(coluna), formato);
}

ResultadoDaConsulta PesquisaDaConsulta::Resultado(int linha) const
{
    ResultadoDaConsulta r;
    if (!m_aberta || linha < 0 || linha >= m_linhas.size())
        return r;
    r.valor = Valor(linha, m_pedido.campoRetorno).toString();
    if (m_pedido.modoEmpresa) {
        // With balances joined, the row's company is the one that holds the balance, which may
        // differ from the product's own cdemp.
        const QString coluna = juntaSaldo() ? u"empsaldo"_s : u"cdemp"_s;
        // Checked here because Valor would return an empty company for a missing column without
        // any error.
        if (IndiceDaColuna(coluna) < 0)
            throw Error(u"Campo não encontrado na consulta: cdemp"_s);
        r.cdemp = Valor(linha, coluna).toString();
    }
    return r;
}

} // namespace vx::shell
