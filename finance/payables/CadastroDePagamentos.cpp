/*
 * Keeps three registers: payment types, payment conditions with their instalment plans, and
 * standard history texts. The saves trim and upper-case the name, check the input, and then,
 * inside a Transaction, update the row when its code is stored or insert one and return the code
 * the database gave. The deletes look for rows that still refer to the record in the same
 * transaction that removes it. Carregar goes the other way: it takes a condition from
 * ConfiguracoesDePagamento and reads its marks again under stricter rules, so that what it returns
 * can be handed back to Salvar.
 */
#include "finance/payables/CadastroDePagamentos.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

// Tells whether the query finds a row: no row gives an invalid QVariant. The value itself is not
// looked at, so callers select the key column.
bool existe(Session &s, const QString &sqlText, const QVariantList &valores)
{
    return s.scalar(sqlText, valores).isValid();
}

// UPDATE of the given columns of the row whose `chave` is `valor`; the
// names are this file's constants.
void atualizar(Session &s, const QString &tabela, const sql::Columns &colunas, const QString &chave, int valor)
{
    QStringList sets;
    QVariantList valores;
    for (const auto &[coluna, v] : colunas) {
        sets << coluna + u" = ?"_s;
        valores << sql::bind(v);
    }
    // The key goes last because its placeholder follows the SET list: two columns give "SET A = ?,
    // B = ? WHERE K = ?" and three values.
    valores << valor;
    s.command(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(tabela, sets.join(u", "_s), chave), valores);
}

} // namespace

Currency LimitarDescontoMaximo(Currency descMax, Currency limite)
{
    // A limit of zero or less means no limit: 15 with limit 10 gives 10, but 15 with limit 0 stays
    // 15.
    if (limite > Currency() && descMax > limite)
        return limite;
    return descMax;
}

namespace CadastroDeTiposDePagamento {

void ConferirClienteDoCartao(Session &s, const QString &cdclicart)
{
    const QString cartao = cdclicart.trimmed();
    if (cartao.isEmpty())
        return;
    bool ok = false;
    // Text that is not a whole number, or is too large for an int, is refused with the same
    // message as an unknown customer. Leading zeros do not matter to the lookup: "0012" looks for
    // customer 12.
    const int cdcli = cartao.toInt(&ok);
    if (!ok || !existe(s, u"SELECT CDCLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli}))
        throw Error(u"Cliente não cadastrado no banco de dados"_s);
}

int Salvar(Session &s, const TipoDePagamento &t, const QDateTime &agora)
{
    const QString descricao = t.detpg.trimmed().toUpper();
    if (descricao.isEmpty())
        throw Error(u"Informar a Descrição"_s);
    const QString cartao = t.cdclicart.trimmed();
    ConferirClienteDoCartao(s, cartao);
    Transaction tx(s);
    // The caller's company stands unless the supplier is found; then the company on the supplier's
    // row replaces it.
    QVariant empfor = t.empfor;
    if (t.cdfor > 0) {
        const QVariant e = s.scalar(u"SELECT CDEMP FROM T_FOR WHERE CDFOR = ?"_s, {t.cdfor});
        if (e.isValid())
            empfor = e.toInt();
    }
    const QString tabela = u"T_TPGTO"_s;
    // An unset INTDIASCART or DESCMAX and an empty CDCLICART are written as nulls, not as 0 or
    // blank. ConfiguracoesDePagamento reads a null of the first two back as unset, so a maximum
    // discount of 0 stays different from none.
    const sql::Columns colunas{
        {u"INTDIASCART"_s, t.intdiascart ? QVariant(*t.intdiascart) : sql::bind({})},
        {u"CDCLICART"_s, cartao.isEmpty() ? sql::bind({}) : QVariant(cartao)},
        {u"DUP_POR_PARCCND"_s, t.dupPorParcCnd},
        {u"NAOCOMIS"_s, MarcaSN(t.naocomis)},
        {u"DETPG"_s, sql::fit(tabela, u"DETPG"_s, descricao)},
        {u"QUITPG"_s, MarcaSN(t.quitpg)},
        {u"PEDDOC"_s, MarcaSN(t.peddoc)},
        {u"TAXA_ADM"_s, t.taxaAdm.toVariant()},
        {u"CODRED"_s, t.codred},
        {u"CODIMPFISCAL"_s, t.codimpfiscal.trimmed().toUpper()},
        {u"CTATAXA"_s, t.ctataxa},
        {u"FORTAXA"_s, t.fortaxa},
        {u"COMPLCHEQ"_s, MarcaSN(t.complcheq)},
        {u"NEGADESC"_s, MarcaSN(t.negadesc)},
        {u"LANCACX"_s, MarcaSN(t.lancacx)},
        {u"PEDESENHA"_s, MarcaSN(t.pedesenha)},
        {u"PROMOSN"_s, MarcaSN(t.promosn)},
        {u"DESCMAX"_s, t.descMax ? t.descMax->toVariant() : sql::bind({})},
        {u"DTALTTPG"_s, sql::bind(agora)},
        {u"CDFOR"_s, t.cdfor},
        {u"TIPO"_s, t.tipo},
        {u"EMPFOR"_s, empfor},
        {u"COMRECSN"_s, MarcaSN(t.comrecsn)},
        {u"ATIVOSN"_s, MarcaSN(t.ativo)},
        {u"TEF"_s, MarcaSN(t.tef)},
        {u"PIX"_s, MarcaSN(t.pix)},
    };
    int codigo = t.cdtpg;
    // A code that is no longer stored is not reused: the type goes in as a new row and the caller
    // must take the returned code.
    if (codigo > 0 && existe(s, u"SELECT CDTPG FROM T_TPGTO WHERE CDTPG = ?"_s, {codigo})) {
        atualizar(s, tabela, colunas, u"CDTPG"_s, codigo);
    } else {
        codigo = sql::insert(s, tabela, colunas, u"CDTPG"_s).toInt();
    }
    tx.commit();
    return codigo;
}

void Excluir(Session &s, int cdtpg)
{
    Transaction tx(s);
    if (ReferenciaEmUso(s, u"T_TPGTO", u"CDTPG", cdtpg))
        throw Error(u"Erro!, Existe movimento para este tipo de pagamento!"_s);
    s.command(u"DELETE FROM T_TPGTO WHERE CDTPG = ?"_s, {cdtpg});
    tx.commit();
}

} // namespace CadastroDeTiposDePagamento

namespace CadastroDeCondicoesDePagamento {

namespace {

// The plan's own link to its condition. Excluir passes it as an exception to the use check, since
// otherwise a condition with instalments would be held in use by its own plan.
const orm::ColumnRef ProprioPlano{u"T_FPGTO2"_s, u"CDFPGTO"_s};

// An empty plan passes, as a condition may have no instalments; the 100% rule applies once there
// is at least one.
void validarPlano(const QList<ParcelaDaCondicao> &plano)
{
    if (plano.isEmpty())
        return;
    // Summed unrounded and rounded once at the end. Three shares of 33,33 make 99,99 and are
    // refused, while 50 and 50 pass.
    Currency soma;
    for (const ParcelaDaCondicao &p : plano) {
        if (p.diasVencto < 0)
            throw Error(u"Os dias de vencimento de uma parcela não podem ser negativos."_s);
        soma = soma + p.percParc;
    }
    // Equal to the cent, as amounts are compared here: three thirds to four
    // decimals make 99,9999 and are the whole.
    if (soma.roundedHalfAwayFromZero(2) != Currency::fromInt(100))
        throw Error(u"A soma dos percentuais das parcelas deve ser 100%!"_s);
}

} // namespace

int Salvar(Session &s, const CondicaoDePagamento &c, const QDateTime &agora, const MarcasMantidas &mantidas)
{
    const QString descricao = c.defpg.trimmed().toUpper();
    if (descricao.isEmpty())
        throw Error(u"Informar a Descrição"_s);
    if (c.codred <= 0)
        throw Error(u"Conta crédito deve ser informada!"_s);
    validarPlano(c.plano);
    Transaction tx(s);
    // Decides three things below: whether the name is checked, which mark columns are written, and
    // whether the row is updated or inserted.
    const bool existente =
        c.cdfpg > 0 && existe(s, u"SELECT CDFPG FROM T_FPGTO WHERE CDFPG = ?"_s, {c.cdfpg});
    // The name is checked when a condition is created; a condition already
    // saved keeps whatever name it is given.
    if (!existente && existe(s, u"SELECT CDFPG FROM T_FPGTO WHERE %1"_s.arg(s.dialect().ciEquals(u"TRIM(DEFPG)"_s, u"?"_s)),
                             {descricao}))
        throw Error(u"Descrição já cadastrada!"_s);
    // A stored dispatch mark that is none of the three (another spelling, a
    // blank) shows no choice; unless one is chosen it stays as stored, since
    // the counter prints an imported order only on a capital "C" and the
    // order screens only on a capital "P". A new condition takes "C".
    const bool escolhida = c.impExpsn == u"N"_s || c.impExpsn == u"P"_s || c.impExpsn == u"C"_s;
    const QString imp = escolhida ? c.impExpsn : u"C"_s;
    sql::Columns colunas{
        {u"DEFPG"_s, sql::fit(u"T_FPGTO"_s, u"DEFPG"_s, descricao)},
        {u"CODRED"_s, c.codred},
        {u"CODTAB"_s, qMax(0, c.codtab)},
        {u"DTALTFPG"_s, sql::bind(agora)},
    };
    // Leaving the column out of the UPDATE is what preserves the stored mark; the "C" in `imp`
    // then goes unused.
    if (escolhida || !existente)
        colunas.append({u"IMPEXPSN"_s, imp});
    const std::tuple<QString, bool, bool> marcas[] = {{u"RESTRV"_s, c.restrv, mantidas.restrv},
                                                      {u"DISP_BLOQ"_s, c.dispBloq, mantidas.dispBloq},
                                                      {u"DISPVEN"_s, c.dispven, mantidas.dispven}};
    // For a new condition `mantidas` is ignored, because there is no stored mark to keep and the
    // columns need a value.
    for (const auto &[coluna, marcada, mantida] : marcas)
        if (!existente || !mantida)
            colunas.append({coluna, MarcaSN(marcada)});
    int codigo = c.cdfpg;
    if (existente) {
        atualizar(s, u"T_FPGTO"_s, colunas, u"CDFPG"_s, codigo);
    } else {
        codigo = sql::insert(s, u"T_FPGTO"_s, colunas, u"CDFPG"_s).toInt();
    }
    // The stored plan is dropped and written anew, so instalments the user removed disappear and
    // the numbering restarts at 1.
    s.command(u"DELETE FROM T_FPGTO2 WHERE CDFPGTO = ?"_s, {codigo});
    int seq = 0;
    // Instalments at 30, 60 and 90 days get SEQPARC 1, 2 and 3. Plano sorts by days first, so this
    // number only orders instalments with equal days. One marked `diasNulos` is stored with null
    // days, not 0, to be read back the same way.
    for (const ParcelaDaCondicao &p : c.plano)
        s.command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, ACREFIN, SEQPARC) VALUES (?, ?, ?, ?, ?)"_s,
                  {codigo, p.diasNulos ? QVariant(QMetaType::fromType<int>()) : QVariant(p.diasVencto),
                   sql::bind(p.percParc.toVariant()), sql::bind(p.acreFin.toVariant()), ++seq});
    tx.commit();
    return codigo;
}

void ConferirSemVendas(Session &s, int cdfpg)
{
    const qint64 vendas = s.scalar(u"SELECT COUNT(*) FROM T_VENDAS WHERE CDFPG_V = ?"_s, {cdfpg}).toLongLong();
    if (vendas > 0)
        throw Error(u"Não Posso excluir esta Condição de Pagamento, existem - %1  Vendas para ela!!!"_s.arg(vendas));
}

void Excluir(Session &s, int cdfpg)
{
    Transaction tx(s);
    // Asked before the general check so that a condition with sales gets the message that gives
    // their number.
    ConferirSemVendas(s, cdfpg);
    ExigirRegistroSemUso(s, u"T_FPGTO", u"CDFPG", cdfpg, {ProprioPlano});
    s.command(u"DELETE FROM T_FPGTO2 WHERE CDFPGTO = ?"_s, {cdfpg});
    s.command(u"DELETE FROM T_FPGTO WHERE CDFPG = ?"_s, {cdfpg});
    tx.commit();
}

std::optional<CondicaoDePagamento> Carregar(Session &s, int cdfpg)
{
    std::optional<CondicaoDePagamento> c = ConfiguracoesDePagamento::Condicao(s, cdfpg);
    if (!c)
        return c;
    QSqlQuery q = s.exec(u"SELECT RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN FROM T_FPGTO WHERE CDFPG = ?"_s, {cdfpg});
    if (!q.next())
        return std::nullopt;
    // Only a capital "S" counts as yes; a null takes the default passed in, which differs by
    // column: yes for RESTRV, no for the other two.
    const auto marca = [&q](int i, bool seNulo) {
        return q.value(i).isNull() ? seNulo : MarcaSimMaiuscula(q.value(i).toString());
    };
    c->restrv = marca(0, true);
    c->dispBloq = marca(1, false);
    c->dispven = marca(2, false);
    // Trimmed but not upper-cased, unlike in Condicao: a stored "p" stays "p", which Salvar takes
    // as no choice and leaves in the row.
    c->impExpsn = q.value(3).isNull() ? u"N"_s : q.value(3).toString().trimmed();
    return c;
}

} // namespace CadastroDeCondicoesDePagamento

namespace CadastroDeHistoricos {

int Salvar(Session &s, int autocod, const QString &historico)
{
    const QString texto = historico.trimmed().toUpper();
    if (texto.isEmpty())
        throw Error(u"Informar o Histórico"_s);
    const QVariant valor = sql::fit(u"T_HISTPAD"_s, u"HISTORICO"_s, texto);
    Transaction tx(s);
    int codigo = autocod;
    // The count of updated rows doubles as the existence test: when no row has the number, the
    // code falls through to the insert.
    if (autocod > 0 && s.command(u"UPDATE T_HISTPAD SET HISTORICO = ? WHERE AUTOCOD = ?"_s, {valor, autocod}) > 0) {
        tx.commit();
        return codigo;
    }
    codigo = sql::insert(s, u"T_HISTPAD"_s, {{u"HISTORICO"_s, valor}}, u"AUTOCOD"_s).toInt();
    tx.commit();
    return codigo;
}

QString Texto(Session &s, int autocod)
{
    // A missing row and an empty text both come out as an empty string; call Historico to tell
    // them apart.
    return Historico(s, autocod).value_or(QString());
}

std::optional<QString> Historico(Session &s, int autocod)
{
    // COALESCE turns a null text into an empty one, so an invalid result can only mean that no row
    // has the number.
    const QVariant v = s.scalar(u"SELECT COALESCE(HISTORICO, '') FROM T_HISTPAD WHERE AUTOCOD = ?"_s, {autocod});
    if (!v.isValid())
        return std::nullopt;
    return v.toString().trimmed();
}

} // namespace CadastroDeHistoricos

} // namespace vx::finance
