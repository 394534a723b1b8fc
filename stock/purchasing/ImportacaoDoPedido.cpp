/*
 * Turns a sender's text order file into registered suppliers, categories, tax codes and products,
 * and then into lines of a purchase order. ImportarArquivoDoPedido takes the origin from the file
 * name, decodes the content and feeds it line by line to an Importacao, inside one transaction.
 * That object keeps maps from the sender's codes to the shop's, which the group, sub-group and
 * family records fill and later records read, so parents have to come before their children. The
 * PedidoImportado it returns holds shop codes; AcrescentarAoPedido posts them to an order as a
 * separate step.
 */
#include "stock/purchasing/ImportacaoDoPedido.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "stock/purchasing/ArquivoTxtDoPedido.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <QStringDecoder>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace sql = procedures::sql;

namespace {

// An order file holds one sales order: a few thousand lines at most.
constexpr qint64 TamanhoMaximo = 64 * 1024 * 1024;

// Reads a fixed-width number out of the file name. `inicio` counts from 0 while the message counts
// from 1: inicio 14 and largura 8 are reported as positions 15 to 22.
qint64 parteDoNome(const QString &nome, int inicio, int largura, const QString &o_que)
{
    bool ok = false;
    const qint64 n = nome.mid(inicio, largura).toLongLong(&ok);
    // The size is tested as well as the conversion, because mid() returns a shorter text at the
    // end of a short name and that text could still be a valid number.
    if (!ok || nome.mid(inicio, largura).size() != largura)
        throw Error(u"O nome do arquivo \"%1\" não traz %2 nas posições %3 a %4."_s.arg(nome, o_que)
                        .arg(inicio + 1)
                        .arg(inicio + largura));
    return n;
}

// Each call reads the clock again, so the CreatedAt and updatedAt of one new row come from two
// readings.
QVariant agora(const Clock &relogio)
{
    return sql::bind(relogio.now());
}

// A decimal field of the record; blank is 0; anything else that is not a
// number stops the import.
Currency decimal(const QVariantMap &r, const char *campo)
{
    // A field the record does not have gives an empty text too, so a missing field reads as 0 just
    // as a blank one does.
    const QString t = r.value(QString::fromLatin1(campo)).toString().trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Currency> c = Currency::parse(t);
    if (!c)
        throw Error(u"o campo %1 (\"%2\") não é um número"_s.arg(QString::fromLatin1(campo), t));
    return *c;
}

QString texto(const QVariantMap &r, const char *campo)
{
    return r.value(QString::fromLatin1(campo)).toString().trimmed();
}

// A blank, missing or non-numeric code becomes 0, which the callers treat as "no code"; unlike
// decimal(), it raises nothing.
int codigo(const QVariantMap &r, const char *campo)
{
    return r.value(QString::fromLatin1(campo)).toString().trimmed().toInt();
}

// A description compared as the column stores it: cut to its width, and
// without the blank the cut may leave at its end, which the trimmed
// look-up would never find again.
QString comoGravado(const QString &tabela, const QString &coluna, const QString &valor)
{
    // Example: "CAFE TORRADO" in a column of five characters is cut to "CAFE " and compared as
    // "CAFE". Look-up and insert must both use this form, or a long description would be
    // registered again at each import.
    return sql::fit(tabela, coluna, valor).toString().trimmed();
}

QVariant dinheiro(Currency c)
{
    return sql::bind(QVariant::fromValue(c));
}

// A failure of the database in one step of a record stops the import under
// the step's name, so the user knows which register refused the file.
template <typename F>
auto passo(const QString &nome, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const DbError &e) {
        // Only DbError is renamed here; any other exception raised inside the step passes through
        // untouched. The caller adds the line number in front, giving for instance "Linha 7 do
        // arquivo: grupos: " and then the database's message.
        throw Error(nome + u": "_s + e.message(), e.detail());
    }
}

// Holds the state of one file's import. The code maps belong to that file's sender, so a new
// object is needed for each file; it opens no transaction and counts on its caller having done so.
class Importacao
{
public:
    Importacao(Session &s, bool precos, const Clock &relogio) : s(s), precos(precos), relogio(relogio) {}

    // Dispatches one record by its type. A product registered by an "008" takes the supplier of
    // the last "002" read before it, so the supplier has to come first. Types not listed here are
    // passed over without an error.
    void registro(const QVariantMap &r, PedidoImportado &p)
    {
        const QString tipo = r.value(u"registro"_s).toString();
        if (tipo == u"002")
            p.fornecedor = fornecedor(r);
        else if (tipo == u"003")
            grupo(r);
        else if (tipo == u"004")
            subgrupo(r);
        else if (tipo == u"005")
            familia(r);
        else if (tipo == u"006")
            cst(r);
        else if (tipo == u"007")
            ncm(r);
        else if (tipo == u"008")
            p.itens << item(r, p.fornecedor);
    }

private:
    // Finds the supplier by CNPJ or registers it, and returns its CDFOR. A supplier already
    // registered is used as it stands: nothing from the file overwrites its address or contacts.
    int fornecedor(const QVariantMap &r)
    {
        const QString cnpj = texto(r, "cnpj_cpffor");
        const QString ie = texto(r, "insc_rgfor");
        const QString busca = u"busca o código do Fornecedor cadastrado"_s;
        const QVariant achado = passo(busca, [&] {
            return s.scalar(u"SELECT CDFOR FROM T_FOR WHERE CNPJ_CPFFOR = ? ORDER BY CDFOR"_s, {cnpj});
        });
        if (!achado.isNull() && achado.isValid()) {
            // The row of that CNPJ and state registration, when the shop
            // keeps several under the CNPJ.
            const QVariant mesmo = passo(busca, [&] {
                return s.scalar(
                    u"SELECT CDFOR FROM T_FOR WHERE CNPJ_CPFFOR = ? AND COALESCE(INSC_RGFOR, '') = ? ORDER BY CDFOR"_s,
                    {cnpj, ie});
            });
            // The state registration only chooses among rows of the same CNPJ. With rows 4 and 9
            // under it, a match on row 9 gives 9; when neither matches, the lowest code, 4, is
            // taken rather than a third row being created.
            return (mesmo.isValid() && !mesmo.isNull() ? mesmo : achado).toInt();
        }
        // The number has no column of its own in this insert: it is joined to the street, so "RUA
        // A" and "120" are stored as "RUA A,No.120".
        const QString numero = texto(r, "numfor");
        return passo(u"Fornecedor"_s, [&] {
            return sql::insert(s, u"T_FOR"_s,
                               {{u"CDEMP"_s, 1},
                                {u"CNPJ_CPFFOR"_s, cnpj},
                                {u"INSC_RGFOR"_s, ie},
                                {u"DEFOR"_s, texto(r, "defor")},
                                {u"FANT"_s, texto(r, "fant")},
                                {u"ENDFOR"_s, numero.isEmpty() ? texto(r, "endfor")
                                                               : texto(r, "endfor") + u",No."_s + numero},
                                {u"CEPFOR"_s, texto(r, "cepfor")},
                                {u"BAIFOR"_s, texto(r, "baifor")},
                                {u"CIDFOR"_s, texto(r, "cidfor")},
                                {u"ESTFOR"_s, texto(r, "estfor")},
                                {u"ATIVOFOR"_s, u"S"_s},
                                {u"REPRES"_s, texto(r, "repres")},
                                {u"DDDFOR"_s, texto(r, "dddfor")},
                                {u"FONEFOR"_s, texto(r, "fonefor")},
                                {u"FAXFOR"_s, texto(r, "faxfor")},
                                {u"EMAILFOR"_s, texto(r, "emailfor")},
                                {u"SITEFOR"_s, texto(r, "sitefor")},
                                {u"FONEREP"_s, texto(r, "fonefor")}},
                               u"CDFOR"_s)
                .toInt();
        });
    }

    // Descriptions match regardless of case: the sender's "MERCEARIA" is the
    // shop's "Mercearia", and filing it again would split the group, the
    // sub-group, the family or the product in two.
    int grupoPorNome(const QString &descricao)
    {
        // grupo() passes a description already cut and item() passes a raw one; cutting an already
        // cut text again changes nothing, so both compare alike.
        const QString d = comoGravado(u"T_GRITENS"_s, u"DEGRU"_s, descricao);
        const QVariant g = s.scalar(
            u"SELECT MIN(CDGRU) FROM T_GRITENS WHERE "_s + s.dialect().ciEquals(u"TRIM(DEGRU)"_s, u"?"_s), {d});
        // MIN over no rows still returns one row, holding NULL; that is the "not found" case,
        // given as 0. Among duplicates the lowest code wins.
        return g.isNull() ? 0 : g.toInt();
    }

    void grupo(const QVariantMap &r)
    {
        const QString d = comoGravado(u"T_GRITENS"_s, u"DEGRU"_s, texto(r, "degru"));
        // The look-up and the insert are one step: either failing names it.
        const int cdgru = passo(u"grupos"_s, [&] {
            const int achado = grupoPorNome(d);
            return achado != 0 ? achado
                               : sql::insert(s, u"T_GRITENS"_s,
                                             {{u"DEGRU"_s, d}, {u"ATIVO"_s, u"S"_s}, {u"CreatedAt"_s, agora(relogio)},
                                              {u"updatedAt"_s, agora(relogio)}},
                                             u"CDGRU"_s)
                                     .toInt();
        });
        // Example: the sender's group 12 found here as group 5 is kept as 12 → 5, and a later
        // sub-group or product naming 12 is then filed under 5.
        grupos.insert(codigo(r, "cdgru"), cdgru);
    }

    // A description counts only within its group, so "Outros" under group 3 and "Outros" under
    // group 5 remain two sub-groups. COALESCE lets a row without a group match cdgru 0.
    int subgrupoPorNome(const QString &descricao, int cdgru)
    {
        const QString d = comoGravado(u"T_SUBGR"_s, u"DESUB"_s, descricao);
        const QVariant g = s.scalar(u"SELECT MIN(CDSUB) FROM T_SUBGR WHERE "_s +
                                        s.dialect().ciEquals(u"TRIM(DESUB)"_s, u"?"_s) + u" AND COALESCE(CDGRU, 0) = ?"_s,
                                    {d, cdgru});
        return g.isNull() ? 0 : g.toInt();
    }

    void subgrupo(const QVariantMap &r)
    {
        // value() gives 0 for a code no "003" record has brought, and the sub-group is then looked
        // up and registered under group 0. This is why groups must precede their sub-groups in the
        // file.
        const int cdgru = grupos.value(codigo(r, "cdgru"));
        const QString d = comoGravado(u"T_SUBGR"_s, u"DESUB"_s, texto(r, "desub"));
        const int cdsub = passo(u"sub-grupos"_s, [&] {
            const int achado = subgrupoPorNome(d, cdgru);
            return achado != 0
                       ? achado
                       : sql::insert(s, u"T_SUBGR"_s, {{u"DESUB"_s, d}, {u"CDGRU"_s, cdgru}}, u"CDSUB"_s).toInt();
        });
        subgrupos.insert(codigo(r, "cdsub"), cdsub);
    }

    // A family is the third level: its group and its sub-group both name it.
    int familiaPorNome(const QString &descricao, int cdgru, int cdsub)
    {
        const QString d = comoGravado(u"T_FAMILIAIT"_s, u"DEFAMIT"_s, descricao);
        const QVariant g = s.scalar(u"SELECT MIN(CDFAMIT) FROM T_FAMILIAIT WHERE "_s +
                                        s.dialect().ciEquals(u"TRIM(DEFAMIT)"_s, u"?"_s) +
                                        u" AND COALESCE(CDGRUIT, 0) = ? AND COALESCE(CDSBGRUIT, 0) = ?"_s,
                                    {d, cdgru, cdsub});
        return g.isNull() ? 0 : g.toInt();
    }

    // Needs both maps filled: a group or sub-group not seen earlier in the file turns into 0, and
    // that 0 takes part in the look-up and is stored in a new row.
    void familia(const QVariantMap &r)
    {
        const int cdgru = grupos.value(codigo(r, "cdgruit"));
        const int cdsub = subgrupos.value(codigo(r, "cdsbgruit"));
        const QString d = comoGravado(u"T_FAMILIAIT"_s, u"DEFAMIT"_s, texto(r, "defamit"));
        const int cdfam = passo(u"família do item"_s, [&] {
            const int achado = familiaPorNome(d, cdgru, cdsub);
            return achado != 0 ? achado
                               : sql::insert(s, u"T_FAMILIAIT"_s,
                                             {{u"DEFAMIT"_s, d}, {u"CDGRUIT"_s, cdgru}, {u"CDSBGRUIT"_s, cdsub}},
                                             u"CDFAMIT"_s)
                                     .toInt();
        });
        familias.insert(codigo(r, "cdfamit"), cdfam);
    }

    void cst(const QVariantMap &r)
    {
        const QString cod = texto(r, "codcst");
        // The numbers are read before the look-up, so a malformed rate stops the import even when
        // the CST is already registered and its values would not be used.
        const Currency icmsF = decimal(r, "icms_f"), icmsL = decimal(r, "icms_l"), st = decimal(r, "persubstrib");
        // A registered CST keeps the shop's own rates and texts; the file only adds codes that are
        // absent.
        if (passo(u"busca o código da CST cadastrada"_s,
                  [&] { return s.scalar(u"SELECT COUNT(*) FROM T_CST WHERE CODCST = ?"_s, {cod}).toInt(); }) > 0)
            return;
        passo(u"Situação Tributária"_s, [&] {
            sql::insert(s, u"T_CST"_s,
                        {{u"CODCST"_s, cod},
                         {u"DECST"_s, texto(r, "decst")},
                         {u"ICMS_F"_s, dinheiro(icmsF)},
                         {u"ICMS_L"_s, dinheiro(icmsL)},
                         {u"TXTL1"_s, texto(r, "txtl1")},
                         {u"TXTL2"_s, texto(r, "txtl2")},
                         {u"PAGIMP"_s, texto(r, "pagimp")},
                         {u"CFOPEXT"_s, texto(r, "cfopext")},
                         {u"CFOPINT"_s, texto(r, "cfopint")},
                         {u"PERSUBSTRIB"_s, dinheiro(st)}});
        });
    }

    // Same rule as cst(): a registered code keeps its description, and only an absent one is
    // inserted.
    void ncm(const QVariantMap &r)
    {
        const QString cod = texto(r, "codcla");
        if (passo(u"busca o código da NCM cadastrada"_s,
                  [&] { return s.scalar(u"SELECT COUNT(*) FROM T_CLASFIS WHERE CODCLA = ?"_s, {cod}).toInt(); }) > 0)
            return;
        passo(u"Classificação Fiscal"_s,
              [&] { sql::insert(s, u"T_CLASFIS"_s, {{u"CODCLA"_s, cod}, {u"DECLAS"_s, texto(r, "declas")}}); });
    }

    // A code of the sender mapped to the shop's, else the row of the
    // description the record names.
    int localOuPorNome(const QHash<int, int> &mapa, int remetente, const std::function<int()> &porNome)
    {
        // The mapping wins without comparing names. Codes of 0 or less skip it, because a blank or
        // unreadable code also becomes 0 and may have been used as a key.
        if (remetente > 0 && mapa.contains(remetente))
            return mapa.value(remetente);
        return porNome();
    }

    // Resolves one order line to a product of the shop: first its categories, then its numbers,
    // then the product itself by bar code or by description and brand. An absent product is
    // registered; a present one is changed only when `precos` is set. Returns the code, quantity
    // and price for the order.
    ItemImportado item(const QVariantMap &r, int fornecedor)
    {
        // A file written without the sender's prices has none to bring: read
        // as blanks they would put every price of its products at 0.
        if (precos && !r.contains(u"custo"_s))
            throw Error(u"O arquivo não traz os preços do remetente. Importe-o sem \"Importar com Preços de Compra, "
                        "Custo, Venda, Mínimo e Atacado Originais\"."_s);
        // Group, sub-group and family are resolved in this order because each search by name is
        // narrowed by the codes found before it. Nothing is created here: a category not found
        // stays 0.
        const int cdgru = passo(u"busca o código do grupo cadastrado"_s, [&] {
            return localOuPorNome(grupos, codigo(r, "cdgruit"), [&] { return grupoPorNome(texto(r, "degru")); });
        });
        const int cdsub = passo(u"busca o código do sub-grupo cadastrado"_s, [&] {
            return localOuPorNome(subgrupos, codigo(r, "subgru"),
                                  [&] { return subgrupoPorNome(texto(r, "desub"), cdgru); });
        });
        const int cdfam = passo(u"busca o código da família cadastrada"_s, [&] {
            return localOuPorNome(familias, codigo(r, "familiait"),
                                  [&] { return familiaPorNome(texto(r, "defamit"), cdgru, cdsub); });
        });
        // These two belong to the order line rather than to the product's register, so an
        // unreadable value is reported with its field and line number but without the item's name.
        const Currency qtde = decimal(r, "qtdesol_iv");
        const Currency compra = decimal(r, "precpra_iv");
        const QString descricao = comoGravado(u"T_ITENS"_s, u"DEITEM"_s, texto(r, "deitem_iv"));
        // A field of the product's register that is no number names the
        // item it belongs to.
        const QString erroNoItem = u"Erro no Item: "_s + texto(r, "deitem_iv");
        const auto doItem = [&](const char *campo) {
            try {
                return decimal(r, campo);
            } catch (const Error &e) {
                throw Error(erroNoItem + u": "_s + e.message(), e.detail());
            }
        };
        // All the register's numbers are read whether or not prices were asked for, so an
        // unreadable price stops the import even when `precos` is false.
        const Currency embalagem = doItem("qtembitem"), minimo = doItem("eminitem"), peso = doItem("pesobr");
        const Currency compraRemetente = doItem("valcmp"), custo = doItem("custo"), preco = doItem("preco"),
                       precomin = doItem("precomin"), atacado = doItem("precoatac");
        const QString marca = comoGravado(u"T_ITENS"_s, u"MRCITEM"_s, texto(r, "marca_iv"));
        const QString barras = texto(r, "barcodeit");

        int cditem = 0;
        // Starts as the file's brand and is replaced by the product's own when the bar code finds
        // it. The price update writes this value back, so a bar code match keeps the shop's brand,
        // while a match by description takes the file's spelling of the same brand.
        QString marcaAchada = marca;
        // "SEM GTIN" and "0" are what a register keeps for a product without
        // a bar code: looked up, every such line would be the shop's first
        // product without one.
        const bool semCodigo = barras.isEmpty() || barras == u"0" ||
                               barras.compare(u"SEM GTIN"_s, Qt::CaseInsensitive) == 0;
        if (!semCodigo) {
            QSqlQuery q = s.exec(u"SELECT CDITEM, MRCITEM FROM T_ITENS WHERE CDEMP = 1 AND TRIM(BARCODEIT) = ? "
                                 "ORDER BY CDITEM"_s,
                                 {barras});
            // When several products share the bar code, the ORDER BY makes the lowest CDITEM the
            // one used, so repeated imports choose the same product.
            if (q.next()) {
                cditem = q.value(0).toInt();
                marcaAchada = q.value(1).toString().trimmed();
            }
        }
        // Also reached when a real bar code found nothing. Description and brand must both agree:
        // the same description under another brand is a different product, while a NULL brand
        // equals a blank one. A product found this way keeps its registered bar code, since the
        // update does not touch BARCODEIT.
        if (cditem == 0) {
            QSqlQuery q = s.exec(u"SELECT CDITEM FROM T_ITENS WHERE CDEMP = 1 AND "_s +
                                     s.dialect().ciEquals(u"TRIM(DEITEM)"_s, u"?"_s) + u" AND "_s +
                                     s.dialect().ciEquals(u"COALESCE(TRIM(MRCITEM), '')"_s, u"?"_s) +
                                     u" ORDER BY CDITEM"_s,
                                 {descricao, marca});
            if (q.next())
                cditem = q.value(0).toInt();
        }
        // A product the sender sells at 0 has no margin to take: 0.
        const auto margem = [&]() -> Currency {
            // This is the cost as a percentage of the sale price: cost 6 and price 8 give 75.
            // Multiplying before dividing keeps the decimals: with cost 1 and price 3, a quotient
            // already rounded to four places would give 33.33 instead of 33.3333.
            return preco.isZero() ? Currency() : custo * Currency::fromInt(100) / preco;
        };
        if (cditem == 0) {
            // A category left at 0 is stored as NULL, so the product does not point at a row that
            // does not exist. VALCMP is the sender's registered purchase price with `precos`,
            // otherwise the price on this order line.
            sql::Columns c = {
                {u"CDEMP"_s, 1},
                {u"CDFOR"_s, fornecedor},
                {u"QTEMBITEM"_s, dinheiro(embalagem)},
                {u"EMINITEM"_s, dinheiro(minimo)},
                {u"CDGRUIT"_s, cdgru > 0 ? QVariant(cdgru) : QVariant()},
                {u"SUBGRU"_s, cdsub > 0 ? QVariant(cdsub) : QVariant()},
                {u"FAMILIAIT"_s, cdfam > 0 ? QVariant(cdfam) : QVariant()},
                {u"DEITEM"_s, descricao},
                {u"DEFAT"_s, texto(r, "defat")},
                {u"UNDVEN"_s, texto(r, "unditem_iv")},
                {u"MRCITEM"_s, marca},
                {u"VALCMP"_s, dinheiro(precos ? compraRemetente : compra)},
                {u"PESOBR"_s, dinheiro(peso)},
                {u"COD_DO_FAB"_s, texto(r, "cod_do_fab")},
                {u"CLASFIS"_s, texto(r, "clasfis")},
                {u"BARCODEIT"_s, barras},
                {u"CODCST"_s, texto(r, "codcst")},
                {u"NEGATIVO"_s, u"N"_s},
                {u"ATIVOPROD"_s, u"S"_s},
                {u"ATIVOSN"_s, texto(r, "ativosn")},
                {u"PEDCOMPLSN"_s, texto(r, "pedcomplsn")},
                {u"CEST"_s, texto(r, "cest")},
                {u"CreatedAt"_s, agora(relogio)},
                {u"updatedAt"_s, agora(relogio)},
            };
            // Without `precos` these columns are not named at all, so the new product gets the
            // table's defaults and its sale prices remain for the shop to set.
            if (precos)
                c << qMakePair(u"CUSTO"_s, dinheiro(custo)) << qMakePair(u"PRECO"_s, dinheiro(preco))
                  << qMakePair(u"PRECOMIN"_s, dinheiro(precomin)) << qMakePair(u"PRECOATAC"_s, dinheiro(atacado))
                  << qMakePair(u"MARGEM"_s, dinheiro(margem()));
            cditem = passo(u"Cadastro de Produtos"_s,
                           [&] { return sql::insert(s, u"T_ITENS"_s, c, u"CDITEM"_s).toInt(); });
        } else if (precos) {
            // The sender's prices go to the product this record is, only.
            passo(erroNoItem, [&] {
                // Along with the prices, this replaces the product's CST, fiscal classification
                // and CEST with the file's. Those three are cut to their columns' widths before
                // being bound. Description, categories and bar code stay as the shop has them.
                s.command(u"UPDATE T_ITENS SET updatedAt = ?, VALCMP = ?, CUSTO = ?, PRECO = ?, PRECOMIN = ?, PRECOATAC = ?, "
                          "MARGEM = ?, CODCST = ?, CLASFIS = ?, CEST = ?, MRCITEM = ? WHERE CDITEM = ? AND CDEMP = 1"_s,
                          {agora(relogio), dinheiro(compraRemetente), dinheiro(custo), dinheiro(preco), dinheiro(precomin),
                           dinheiro(atacado), dinheiro(margem()), sql::fit(u"T_ITENS"_s, u"CODCST"_s, texto(r, "codcst")),
                           sql::fit(u"T_ITENS"_s, u"CLASFIS"_s, texto(r, "clasfis")),
                           sql::fit(u"T_ITENS"_s, u"CEST"_s, texto(r, "cest")), marcaAchada, cditem});
            });
        }
        // A zero balance in every store that keeps stock and has none yet.
        s.command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, SALDO, EMPITEM) SELECT e.CDEMP, ?, 0, 1 FROM T_EMP e WHERE "
                  "COALESCE(e.REPRESN, 'N') <> 'S' AND NOT EXISTS (SELECT 1 FROM T_SALDOIT x WHERE x.CDITEM = ? AND "
                  "x.EMPITEM = 1 AND x.CDEMP = e.CDEMP)"_s,
                  {cditem, cditem});
        // The 1 is the company the product is registered under, matching the CDEMP = 1 of the
        // searches and the EMPITEM of the balance rows. The price returned is the order line's,
        // even when the sender's register prices were imported.
        return {cditem, 1, qtde, compra};
    }

    // The session and the clock are held by reference, so both must outlive this object.
    Session &s;
    const bool precos;
    const Clock &relogio;
    // The sender's codes to the shop's.
    QHash<int, int> grupos, subgrupos, familias;
};

} // namespace

// Splits the name by position: 14 characters of CNPJ, 8 of order number, 8 of company, 6 of
// seller. "00000123" in positions 15 to 22 gives nrven 123. Anything after position 36 is ignored.
OrigemDoPedido OrigemDoArquivo(const QString &caminho)
{
    const QString nome = QFileInfo(caminho).fileName();
    OrigemDoPedido o;
    // left() accepts a short name, but such a name has nothing from position 15 on, so the next
    // read refuses it.
    o.cnpj = nome.left(14);
    o.nrven = parteDoNome(nome, 14, 8, u"o número do pedido"_s);
    o.empven = parteDoNome(nome, 22, 8, u"a empresa do pedido"_s);
    o.cdven = parteDoNome(nome, 30, 6, u"o vendedor"_s);
    return o;
}

// Checks the name, then the file, and touches the database only once the whole content is in
// memory. With `precos` the sender's purchase, cost and sale prices are written to the products.
PedidoImportado ImportarArquivoDoPedido(Session &s, const QString &caminho, bool precos, const Clock &relogio)
{
    PedidoImportado p;
    // Done before the file is looked for, so a wrongly named file is refused for its name whether
    // or not it exists.
    p.origem = OrigemDoArquivo(caminho);
    if (!QFileInfo(caminho).isFile())
        throw Error(u"O arquivo \"%1\" não existe."_s.arg(caminho));
    QFile f(caminho);
    // The system's reason is in English: it goes to the log.
    if (!f.open(QIODevice::ReadOnly))
        throw Error(u"Não foi possível abrir o arquivo \"%1\"."_s.arg(caminho), f.errorString());
    // Tested before readAll(), which loads the whole file into memory at once.
    if (f.size() > TamanhoMaximo)
        throw Error(u"O arquivo \"%1\" é grande demais para um pedido."_s.arg(caminho));
    QStringDecoder cp1252("windows-1252");
    QString conteudo = cp1252.decode(f.readAll());
    // Without this, each line of a file with Windows line ends would keep a carriage return at its
    // end and carry it into the record's parsing.
    conteudo.replace(u"\r\n"_s, u"\n"_s);
    const QStringList linhas = conteudo.split(u'\n');

    // The commit comes only after the last line has gone through. An error in any line leaves the
    // loop before it, and the "Nada foi importado" of the message rests on that.
    Transaction tx(s);
    Importacao importacao(s, precos, relogio);
    // The split keeps blank lines, so i + 1 is the line number a text editor shows, even when
    // blank lines come before the faulty one.
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString &linha = linhas.at(i);
        if (linha.trimmed().isEmpty())
            continue;
        try {
            const QString tipo = linha.left(3);
            // The "001" record is skipped before it is parsed: nothing in it is used, as the
            // origin comes from the file name.
            if (tipo == u"001")
                continue;
            importacao.registro(ArquivoTxtDoPedido::LerLinha(linha), p);
        } catch (const Error &e) {
            throw Error(u"Linha %1 do arquivo: %2\nNada foi importado."_s.arg(i + 1).arg(e.message()), e.detail());
        }
    }
    tx.commit();
    return p;
}

// Posts each imported item to the order and reports what became of it. The products were committed
// by the import beforehand, so a line refused here leaves its product registered.
LinhasAcrescentadas AcrescentarAoPedido(Session &s, PedidoDeCompra &pedido, const PedidoImportado &importado,
                                        int empresa)
{
    LinhasAcrescentadas n;
    for (const ItemImportado &i : importado.itens) {
        LinhaDoPedido l;
        l.cditem = i.cditem;
        l.empitem = i.empitem;
        l.qtdeSol = i.qtde;
        // Both prices of the line start from the same figure, the price the order file gives for
        // the item.
        l.valcmp = i.valcmp;
        l.precpra = i.valcmp;
        switch (PostarLinha(s, pedido, l, empresa, false)) {
        case ResultadoDaLinha::Gravada:
            ++n.acrescentadas;
            break;
        case ResultadoDaLinha::Repetida:
            // Lines not added are kept as product codes rather than counted, so the caller can
            // tell the user which products they were; one refused line does not stop the following
            // ones.
            n.repetidas << i.cditem;
            break;
        case ResultadoDaLinha::CodigoInvalido:
            n.invalidas << i.cditem;
            break;
        }
    }
    // Set after the loop whatever its outcome, so the order carries the file's origin even when
    // every line was repeated or invalid.
    pedido.importado = importado.origem;
    return n;
}

} // namespace vx::stock
