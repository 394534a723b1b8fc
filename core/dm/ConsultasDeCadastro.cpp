/*
 * Runs the register and service screens' lookups and record posts over one borrowed session, which
 * must outlive the object. Entity reads and writes go through the ORM's DAO, the other lookups
 * through SQL written here, and some methods re-run a query the screen prepared itself. Lookups
 * that find nothing mostly answer with an empty value or zero. The methods that return a QSqlQuery
 * leave it to the caller to step through the rows.
 */
#include "core/dm/ConsultasDeCadastro.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/DialogService.h"
#include "core/util/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlRecord>

namespace vx {

namespace {

// Finds the matching rows first, then loads each again by its key, so the object kept is the last
// one in the order the list came. The column name goes into the SQL text, so it must be a literal
// from this code; the description is trimmed and bound. The result is never a null pointer.
template<typename T>
std::unique_ptr<T> ultimoPorDescricao(Session &conexao, const char *coluna, const QString &descricao)
{
    auto dao = orm::TSimpleDAO<T>::New(orm::TSimpleQuery::New(conexao));
    const QString col = QString::fromLatin1(coluna);
    orm::TEntityList<T> lista;
    dao->SQL().Where(col + QStringLiteral(" = :DESCRICAO")).Param(QStringLiteral("DESCRICAO"), descricao.trimmed()).End().Find(lista);
    const orm::ColumnDef *chave = T::definition().autoIncColumn();
    std::unique_ptr<T> ultimo;
    for (const auto &linha : lista)
        ultimo = dao->Find(linha->field(QString::fromLatin1(chave->property)).toInt());
    return ultimo ? std::move(ultimo) : std::make_unique<T>();
}

// The query must already be prepared with as many placeholders as there are values. finish() ends
// the previous result before the new values are bound; afterwards the query stands before its
// first row.
void reexecutar(QSqlQuery &q, const QVariantList &valores)
{
    q.finish();
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        throw DbError(QStringLiteral("Falha ao executar comando no banco de dados: %1").arg(q.lastError().text()),
                      q.lastError().text() + QStringLiteral("\nSQL: ") + q.lastQuery());
}

// Names cannot be bound as parameters, so ChecaLink lets through plain identifiers of up to 63
// characters: "t_cli" passes, "t_cli c" and "public.t_cli" do not.
bool identificador(const QString &nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(nome).hasMatch();
}

} // namespace

std::unique_ptr<TT_MARCA> TConsultasDeCadastro::GetMarca(const QString &d)
{
    return ultimoPorDescricao<TT_MARCA>(m_conexao, "DESCMARCA", d);
}

std::unique_ptr<TT_MODELO> TConsultasDeCadastro::GetModelo(const QString &d)
{
    return ultimoPorDescricao<TT_MODELO>(m_conexao, "DESCMODELO", d);
}

std::unique_ptr<TT_TIPOEQUIPAMENTO> TConsultasDeCadastro::GetTipoDeEquipamento(const QString &d)
{
    return ultimoPorDescricao<TT_TIPOEQUIPAMENTO>(m_conexao, "DESCTIPO", d);
}

// In these pairs the put methods insert a new row and the post methods update an existing one.
void TConsultasDeCadastro::putAUTOMOVEL(TT_AUTOMOVEL &e) { orm::TSimpleDAO<TT_AUTOMOVEL>(orm::TSimpleQuery::New(m_conexao)).Insert(e); }
void TConsultasDeCadastro::postAutomovel(TT_AUTOMOVEL &e) { orm::TSimpleDAO<TT_AUTOMOVEL>(orm::TSimpleQuery::New(m_conexao)).Update(e); }
void TConsultasDeCadastro::putEquipamento(TT_EQUIPAMENTO &e) { orm::TSimpleDAO<TT_EQUIPAMENTO>(orm::TSimpleQuery::New(m_conexao)).Insert(e); }
void TConsultasDeCadastro::postEquipamento(TT_EQUIPAMENTO &e) { orm::TSimpleDAO<TT_EQUIPAMENTO>(orm::TSimpleQuery::New(m_conexao)).Update(e); }
void TConsultasDeCadastro::putImovel(TT_IMOVEL &e) { orm::TSimpleDAO<TT_IMOVEL>(orm::TSimpleQuery::New(m_conexao)).Insert(e); }
void TConsultasDeCadastro::postImovel(TT_IMOVEL &e) { orm::TSimpleDAO<TT_IMOVEL>(orm::TSimpleQuery::New(m_conexao)).Update(e); }

void TConsultasDeCadastro::carregarComboModelo(QSqlQuery &q, int marca) { reexecutar(q, {marca}); }
void TConsultasDeCadastro::carregarComboEquipamento(QSqlQuery &q, int marca, int modelo) { reexecutar(q, {marca, modelo}); }
void TConsultasDeCadastro::execQueryFormCadastro(QSqlQuery &q, int chave) { reexecutar(q, {chave}); }
void TConsultasDeCadastro::execQueryForm(QSqlQuery &q, int primeiro, int segundo) { reexecutar(q, {primeiro, segundo}); }

QString TConsultasDeCadastro::GetObra(Session &conexao, const QString &codigo)
{
    const QVariant v = conexao.scalar(QStringLiteral("SELECT deobra FROM t_obras WHERE cdobra = ?"), {codigo});
    return v.isNull() ? QString() : v.toString();
}

// Copies the row the query stands on without moving it. A missing column becomes an empty cell, so
// a row added here has both cells.
void TConsultasDeCadastro::carregarGridString(TGradeDeTexto &grade, const QSqlQuery &q)
{
    const QSqlRecord r = q.record();
    grade.append({r.count() > 0 ? r.value(0).toString() : QString(), r.count() > 1 ? r.value(1).toString() : QString()});
}

void TConsultasDeCadastro::deletarGridString(TGradeDeTexto &grade, const QString &chave)
{
    // Goes from the bottom up, since a removal shifts the rows below it: going down, the second of
    // two adjacent matches would be skipped. Stopping at 1 keeps the header.
    for (qsizetype i = grade.size() - 1; i >= 1; --i)
        if (!grade[i].isEmpty() && grade[i][0] == chave)
            grade.removeAt(i);
}

bool TConsultasDeCadastro::ExisteTrigger(const QString &nome)
{
    // On PostgreSQL the name may also be a sequence or a function. pg_class and pg_proc are
    // compared with the lowered name, as unquoted names are stored in lower case.
    const QString sql = m_conexao.dialect().isSQLite()
                            ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE lower(name) = lower(?)")
                            : QStringLiteral("SELECT 1 FROM pg_class WHERE relname = lower(?) "
                                             "UNION ALL SELECT 1 FROM pg_trigger WHERE lower(tgname) = lower(?) "
                                             "UNION ALL SELECT 1 FROM pg_proc WHERE proname = lower(?)");
    // The placeholders are positional, so the PostgreSQL form needs the name once for each of its
    // three parts.
    const QVariantList args = m_conexao.dialect().isSQLite() ? QVariantList{nome} : QVariantList{nome, nome, nome};
    return m_conexao.scalar(sql, args).isValid();
}

bool TConsultasDeCadastro::ValidaData(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return false;
    // The second format admits days and months without a leading zero, such as "5/3/2024";
    // "31/02/2024" fails both because the day does not exist.
    for (const QString &f : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy")})
        if (QDate::fromString(texto, f).isValid())
            return true;
    return false;
}

QString TConsultasDeCadastro::ChecaLink(const QString &tabela, const QVariant &valor, const QString &coluna,
                                        const QString &colunaChave)
{
    // The three names are pasted into the SQL text, so this check must come before the query is
    // built.
    if (!identificador(tabela) || !identificador(coluna) || !identificador(colunaChave))
        throw Error(QStringLiteral("Nome de tabela ou coluna inválido na consulta."));
    const QVariant v = m_conexao.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, tabela, colunaChave), {valor});
    if (!v.isValid()) {
        MensagemOK(QStringLiteral("Código não cadastrado!"));
        return {};
    }
    return v.toString();
}

QList<QVariantMap> TConsultasDeCadastro::JsonToDataset(const QString &json)
{
    QList<QVariantMap> rows;
    if (json.trimmed().isEmpty())
        return rows;
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !doc.isArray())
        throw Error(QStringLiteral("Os dados recebidos não são uma lista JSON válida."));
    // An element that is not an object becomes an empty map, so the rows keep the array's count:
    // [{"a":1}, 5] gives two rows, the second empty.
    for (const QJsonValue &v : doc.array())
        rows << v.toObject().toVariantMap();
    return rows;
}

int TConsultasDeCadastro::recuperarCdEmpresaDoItem(int cdItem)
{
    const QVariant v = m_conexao.scalar(QStringLiteral("SELECT cdemp FROM t_itens WHERE cditem = ?"), {cdItem});
    return v.isNull() ? 0 : v.toInt();
}

QString TConsultasDeCadastro::recuperarCdEmpresaDoCliente(int cdCli, int &cdemp)
{
    // Cleared first so that the caller's old value cannot survive a failed lookup. A customer
    // without a company gives an empty name too, even when the record has one.
    cdemp = 0;
    QString nome;
    QSqlQuery q = m_conexao.exec(QStringLiteral("SELECT cdemp, decli FROM t_cli WHERE cdcli = ?"), {cdCli});
    if (q.next() && !q.value(0).isNull() && !q.value(0).toString().isEmpty()) {
        nome = q.value(1).toString();
        cdemp = q.value(0).toInt();
    }
    q.finish();
    return nome;
}

QString TConsultasDeCadastro::recuperarDescricaoDoObjeto(QSqlQuery &qExec, int Param)
{
    reexecutar(qExec, {Param});
    const QString texto = qExec.next() ? qExec.value(0).toString() : QString();
    // Ends the result once its first row is read, leaving the screen's query ready for another
    // run.
    qExec.finish();
    return texto;
}

// Call it before any other insert on this connection. On PostgreSQL lastval() follows whichever
// sequence was advanced last, even by a trigger, and raises an error if the session has used none;
// SQLite answers 0 when nothing was inserted.
int TConsultasDeCadastro::recuperarPrimaryKey()
{
    // The last key this connection generated, as @@IDENTITY gave it.
    const QString sql = m_conexao.dialect().isSQLite() ? QStringLiteral("SELECT last_insert_rowid()")
                                                       : QStringLiteral("SELECT lastval()");
    return m_conexao.scalar(sql).toInt();
}

namespace {

// Only unaccented letters count: "12a" has a letter, "123" and "12-3" have none.
bool temLetra(const QString &t)
{
    for (const QChar c : t)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return true;
    return false;
}

} // namespace

std::optional<QSqlQuery> TConsultasDeCadastro::ConsultaItensMobile(int empresa, const QString &busca,
                                                                   const QString &buscaAnterior)
{
    const QString agora = m_conexao.dialect().now();
    // The promotions are grouped to one lowest price per item, so that several do not repeat the
    // item's row. With a price of 10, promotions at 8 and 9 give 8, and a single one at 12 leaves
    // 10. The left joins keep items without promotion or tax row, and an item without stock rows
    // shows 0.
    QString sql = QStringLiteral(
        "SELECT p.cditem, p.deitem,"
        " CASE WHEN pr.preco IS NOT NULL AND pr.preco < p.preco THEN pr.preco ELSE p.preco END AS preco,"
        " COALESCE((SELECT SUM(s.saldo) FROM t_saldoit s JOIN t_emp e ON e.cdemp = s.cdemp"
        "           WHERE e.cd = 'S' AND s.cditem = p.cditem AND s.empitem = p.cdemp), 0) AS saldo,"
        " p.precomin, p.precoatac, p.qtdeprvche, p.qtembitem, p.locfotitem, p.negativo, p.percom, p.desc_com,"
        " p.codcst, c.icms_l, p.clasfis, c.cfopint, c.cfopext, p.cest, p.pesobr, p.undven, p.barcodeit, p.mrcitem,"
        " p.cdgruit"
        " FROM t_itens p"
        " LEFT JOIN t_cst c ON c.codcst = p.codcst"
        " LEFT JOIN (SELECT ip.cditem, ip.empitem, MIN(ip.precopromo) AS preco FROM t_itpromo ip"
        "            JOIN t_promo pm ON pm.autocod = ip.cdpromo AND pm.cdemp = ip.empromo"
        "            WHERE pm.st = 'A' AND pm.dtval >= %1 GROUP BY ip.cditem, ip.empitem) pr"
        "   ON pr.cditem = p.cditem AND pr.empitem = p.cdemp"
        " WHERE p.ativosn = 'S' AND p.preco > 0 AND (p.empit = ? OR p.empit = 0 OR p.empit IS NULL)").arg(agora);
    QVariantList args{empresa};
    // A previous text with letters keeps the search on descriptions: after "arroz", typing "12"
    // looks for descriptions starting with 12, not for code 12. When both texts are blank no
    // filter is added and all sellable items of the company come back.
    const bool descricao = temLetra(busca) || temLetra(buscaAnterior);
    if (!busca.trimmed().isEmpty() && !temLetra(busca) && !descricao) {
        if (busca.trimmed().size() < 7) {
            sql += QStringLiteral(" AND p.cditem = ?");
            args << busca.trimmed().toInt();
        } else {
            // Seven characters or more stay text, so leading zeros of a barcode are kept: "123456"
            // is a code, "0123456" a barcode.
            sql += QStringLiteral(" AND p.barcodeit = ?");
            args << busca.trimmed();
        }
    } else if (descricao) {
        if (busca.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND p.deitem LIKE ? ESCAPE '\\'");
            args << EscaparLike(buscaAnterior) + u'%';
        } else if (busca.startsWith(QStringLiteral("  "))) {
            // Two blanks must be tested before one, because a text with two also starts with one.
            sql += QStringLiteral(" AND p.mrcitem LIKE ? ESCAPE '\\'");
            args << LikeComecandoCom(busca);
        } else if (busca.startsWith(u' ')) {
            sql += QStringLiteral(" AND p.deitem LIKE ? ESCAPE '\\'");
            args << LikeContendo(busca);
        } else {
            sql += QStringLiteral(" AND p.deitem LIKE ? ESCAPE '\\'");
            args << EscaparLike(busca) + u'%';
        }
        sql += QStringLiteral(" ORDER BY p.deitem");
    }
    try {
        return m_conexao.exec(sql, args);
    } catch (const Error &) {
        // Lets the caller tell a search that failed from one that ran and found nothing, which
        // returns a query without rows.
        return std::nullopt;
    }
}

QSqlQuery TConsultasDeCadastro::GetComandasEmAberto(int empresa, const QString &numero)
{
    // The inner join to the items is what leaves out tabs with none. The customer's registered
    // name comes first, then the name kept on the tab. Lines of 2 x 5.00 and 1 x 3.50 give 2 items
    // and a total of 13.50.
    QString sql = QStringLiteral(
        "SELECT c.autocod, c.nrcoman, c.cdcli, COALESCE(cli.decli, c.nomecli) AS decli, COUNT(i.autocod) AS itens,"
        " SUM(i.qtditem * i.preco) AS total, c.dtabert"
        " FROM t_comanda c JOIN t_comandait i ON i.codcoman = c.autocod"
        " LEFT JOIN t_cli cli ON cli.cdcli = c.cdcli AND cli.cdemp = c.empcli"
        " WHERE c.st = 'A' AND c.cdemp = ?");
    QVariantList args{empresa};
    if (!numero.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND c.nrcoman = ?");
        args << numero.trimmed().toInt();
    }
    // Added last because the optional number filter belongs to the WHERE clause. PostgreSQL
    // requires the plain selected columns to be grouped.
    sql += QStringLiteral(" GROUP BY c.autocod, c.nrcoman, c.cdcli, cli.decli, c.nomecli, c.dtabert ORDER BY c.dtabert");
    return m_conexao.exec(sql, args);
}

QSqlQuery TConsultasDeCadastro::GetItensComanda(int comanda, int empresa)
{
    // COALESCE keeps lines whose state is NULL, which a bare comparison with 'C' would drop. The
    // left joins keep lines whose product or seller is not found, with the line's own description
    // in place of the product's.
    return m_conexao.exec(
        QStringLiteral("SELECT i.autocod, i.cditem, COALESCE(p.deitem, i.descricao) AS deitem, p.undven, i.qtditem, i.preco,"
                       " v.deven, i.qtditem * i.preco AS total"
                       " FROM t_comandait i"
                       " LEFT JOIN t_itens p ON p.cditem = i.cditem AND p.cdemp = i.cdemp"
                       " LEFT JOIN t_vende v ON v.cdven = i.cdven AND v.cdemp = i.cdemp"
                       " WHERE i.codcoman = ? AND i.cdemp = ? AND COALESCE(i.st, '') <> 'C' ORDER BY i.autocod"),
        {comanda, empresa});
}

QImage TConsultasDeCadastro::RefreshImage(const QVariant &campo)
{
    if (campo.isNull())
        return {};
    QImage img;
    // Bytes that cannot be decoded leave the image null, so the caller sees the same result as for
    // a null field.
    img.loadFromData(campo.toByteArray(), "JPEG");
    return img;
}

} // namespace vx
