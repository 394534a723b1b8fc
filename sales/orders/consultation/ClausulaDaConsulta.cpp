/*
 * Turns the filter bar's texts and choices into one SQL fragment and the values bound to it.
 * Montar first has AplicarPeriodo narrow the period to what the user may see, then appends one
 * condition after another, text and values together, so that values and "?" marks keep the same
 * order. The small readers share a convention: an empty box gives no value, an unreadable one
 * throws. The fragments name t_vendas and t_tpgto directly, so the statement they are added to
 * must join both under those names.
 */
#include "sales/orders/consultation/ClausulaDaConsulta.h"

#include "core/db/Dialect.h"
#include "core/db/ValoresSql.h"
#include "core/util/Error.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace vx::sales::consulta {

std::optional<QDate> LerData(const QString &texto)
{
    // Slashes and blanks are removed just to recognise an empty masked box: "  /  /    " counts as
    // no date. The parsing below uses the text as typed, so "01022024" without slashes throws, as
    // does "31/02/2024".
    QString limpo = texto;
    limpo.remove(u'/').remove(u' ');
    if (limpo.isEmpty())
        return std::nullopt;
    const QDate data = QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
    if (!data.isValid())
        throw Error(u"Data inválida"_s);
    return data;
}

QString TextoDaData(const QDate &data)
{
    return data.isValid() ? data.toString(u"dd/MM/yyyy"_s) : QString();
}

// Rewrites both ends of the period in place. The user's limit comes before the customer default,
// and doMes wins over doDia when both are set. Both dates are read before the filter is touched,
// so a date that throws leaves it unchanged.
void AplicarPeriodo(FiltroDaConsulta &filtro, const UsuarioDaConsulta &usuario)
{
    std::optional<QDate> ini = LerData(filtro.ini);
    std::optional<QDate> fin = LerData(filtro.fin);
    const QDate primeiroDoMes(usuario.hoje.year(), usuario.hoje.month(), 1);
    if (!usuario.administrador) {
        // With today at 15/03/2024, an empty start or 20/12/2023 becomes 01/03/2024, while
        // 10/03/2024 stays. The end is left as typed.
        if (usuario.doMes) {
            // Year and month together: a date of an earlier year is earlier
            // even when its month number is higher.
            if (!ini || *ini < primeiroDoMes)
                ini = primeiroDoMes;
        } else if (usuario.doDia) {
            ini = fin = usuario.hoje;
        }
    }
    // A search by customer alone would otherwise run over the customer's whole history, so it
    // starts at the first of the month, for administrators too. An order number or a typed start
    // date lifts this default.
    if (!ini && filtro.pedido.trimmed().isEmpty() && !filtro.cliente.trimmed().isEmpty())
        ini = primeiroDoMes;
    filtro.ini = ini ? TextoDaData(*ini) : QString();
    filtro.fin = fin ? TextoDaData(*fin) : QString();
}

// Differs from AplicarPeriodo in two ways: an empty start becomes today instead of the first of
// the month, and an unreadable one comes back as typed instead of throwing.
QString InicioLimitadoAoMes(const QString &texto, const UsuarioDaConsulta &usuario)
{
    if (usuario.administrador || !usuario.doMes)
        return texto;
    std::optional<QDate> ini;
    try {
        ini = LerData(texto);
    } catch (const Error &) {
        return texto;
    }
    if (!ini)
        return TextoDaData(usuario.hoje);
    const QDate primeiroDoMes(usuario.hoje.year(), usuario.hoje.month(), 1);
    return *ini < primeiroDoMes ? TextoDaData(primeiroDoMes) : texto;
}

QDateTime MomentoDoBanco(const QVariant &v)
{
    return sql::lerMomento(v);
}

std::optional<qint64> LerNumero(const QString &texto, const QString &nomeDaCaixa)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 valor = t.toLongLong(&ok);
    // toLongLong accepts a sign, so "-5" would pass without this check. A number too large for 64
    // bits already has ok false and ends in the same message.
    for (QChar c : t)
        if (!c.isDigit())
            ok = false;
    if (!ok)
        throw Error(u"Informe somente números em \"%1\"!"_s.arg(nomeDaCaixa));
    return valor;
}

std::pair<QString, QString> CidadeEUf(const QString &item)
{
    // "Embu-Guaçu - SP": the state follows the last " - ", the city may
    // hold hyphens of its own.
    const QString t = item.trimmed();
    const qsizetype corte = t.lastIndexOf(u" - "_s);
    return {(corte >= 0 ? t.left(corte) : t).trimmed(), t.right(2)};
}

// The code must lie within the first three characters, padded if shorter: "012 - X" gives 12 and
// "7   - X" gives 7, but "7 - X" leaves "7 -" and throws. Three blanks count as no choice.
std::optional<int> CodigoDoItem(const QString &item)
{
    const QString codigo = item.left(3).trimmed();
    if (codigo.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int valor = codigo.toInt(&ok);
    if (!ok)
        throw Error(u"Item inválido: %1"_s.arg(item.trimmed()));
    return valor;
}

namespace {

// Puts the year first and pads each part, so that moments written this way sort as text in time
// order.
QString momento(const QDate &data, QTime hora)
{
    return QDateTime(data, hora).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

} // namespace

// The dialect is kept by reference and must outlive this object; the user's data is kept as an own
// copy.
ClausulaDaConsulta::ClausulaDaConsulta(const Dialect &dialeto, UsuarioDaConsulta usuario)
    : m_dialeto(dialeto), m_usuario(std::move(usuario))
{
}

// The name returned is joined into the SQL text unbound, so it must stay one of these fixed
// literals and never come from something typed.
QString ClausulaDaConsulta::ColunaDaData(const FiltroDaConsulta &filtro) const
{
    if (filtro.status.trimmed() == u"C"_s)
        return u"t_vendas.dtstat_v"_s;
    if (filtro.tipoData == DataDoPeriodo::Emissao)
        return u"t_vendas.emisven_v"_s;
    return m_usuario.reciclaveis ? u"t_vendas.przent_v"_s : u"t_vendas.dtefetiv"_s;
}

Clausula ClausulaDaConsulta::Montar(const FiltroDaConsulta &entrada, std::optional<bool> porAgrupamento) const
{
    FiltroDaConsulta f = entrada;
    AplicarPeriodo(f, m_usuario);
    const std::optional<QDate> ini = LerData(f.ini);
    const std::optional<QDate> fin = LerData(f.fin);

    Clausula c;
    // Adding a condition's text and its values in one call keeps the positional parameters
    // aligned; a value added apart from its "?" would shift those after it.
    auto add = [&c](const QString &sql, const QVariantList &valores = {}) {
        c.sql += sql;
        c.valores += valores;
    };
    const QString status = f.status.trimmed();

    if (f.tipo == TipoDeRegistro::Vendas)
        add(u" and COALESCE(t_vendas.trocreq, 'N') <> 'S'"_s);
    else if (f.tipo == TipoDeRegistro::Trocas)
        add(u" and COALESCE(t_vendas.trocreq, 'N') = 'S'"_s);

    if (!f.entrega.trimmed().isEmpty())
        add(u" and t_vendas.tpentven = ?"_s, {f.entrega.trimmed()});

    const QString atendimento = f.atendimento.trimmed();
    // The item's first character is the rating, so an item beginning with "5" binds 5. The text is
    // not empty here, so LerNumero gives a value or throws.
    if (!atendimento.isEmpty() && atendimento != u"< Todos >"_s) {
        // A rating never given counts as 0, "Não opinaram".
        const std::optional<qint64> nota = LerNumero(atendimento.left(1), u"ATD."_s);
        add(u" and COALESCE(t_vendas.avalatd, 0) = ?"_s, {*nota});
    }

    if (const auto motorista = LerNumero(f.motorista, u"Motoboy"_s))
        add(u" and t_vendas.codconf_v = ?"_s, {*motorista});
    if (f.romaneio)
        add(u" and t_vendas.nrrom_v = ?"_s, {*f.romaneio});
    if (f.semRomaneio)
        add(u" and COALESCE(t_vendas.nrrom_v, 0) = 0"_s);
    if (f.caixa)
        add(u" and t_vendas.codcx = ?"_s, {*f.caixa});

    if (f.naoAutorizados)
        add(u" and COALESCE(t_vendas.pedautsn, 'S') = 'N'"_s);

    // Compares the order's total with its items less the percentage discount, with a tolerance of
    // 0.20. Items of 100.00 at 10% give 90.00: a total of 89.70 is listed (89.90 < 90.00), one of
    // 89.85 is not (90.05). An order without items has a NULL sum and is not listed.
    if (f.soComDrc)
        add(u" and t_vendas.totpro_v > 0 and COALESCE(t_vendas.trocreq, 'N') <> 'S'"
            " and t_vendas.totven_v + 0.20 < ((SELECT SUM(d.qtdesol_iv * d.precven_iv) FROM t_itsven d"
            " WHERE d.nrven_iv = t_vendas.nrven_v AND d.empven = t_vendas.cdemp_v)"
            " * (1 - (COALESCE(t_vendas.pdesc_v, 0) / 100)))"_s);

    if (!f.obra.trimmed().isEmpty())
        add(u" and t_vendas.cdobra = ?"_s, {f.obra.trimmed()});

    if (f.soEntregues)
        add(u" and t_vendas.tpent = 'O'"_s);

    const QString cidade = f.cidade.trimmed();
    if (!cidade.isEmpty()) {
        const auto [nome, uf] = CidadeEUf(cidade);
        add(u" and EXISTS (SELECT 1 FROM t_cli cc WHERE cc.cdcli = t_vendas.cdcli_v AND cc.cdemp = t_vendas.empcli"
            " AND "_s + m_dialeto.ciEquals(u"TRIM(cc.cidcli)"_s, u"?"_s) + u" AND "_s +
                m_dialeto.ciEquals(u"TRIM(cc.estcli)"_s, u"?"_s) + u")"_s,
            {nome, uf});
    }

    // EXISTS rather than a join: an order with two notes must still be one row, or the list would
    // repeat it and the totals count it twice.
    if (f.soNota)
        add(u" and EXISTS (SELECT 1 FROM t_nfs n WHERE n.nrven = t_vendas.nrven_v AND n.empven = t_vendas.cdemp_v)"_s);

    const QString coluna = ColunaDaData(f);
    if (status == u"C"_s) {
        // Yes keeps the cancelled orders that have a reason, grouped ones included; No drops the
        // grouped ones. A NULL reason passes neither test.
        if (porAgrupamento.value_or(true)) {
            add(u" and t_vendas.motivocanc <> ''"_s);
        } else {
            // The period bounds the cancellation date too; a bound left
            // empty leaves that side open, as it does for the period.
            add(u" and t_vendas.motivocanc NOT LIKE 'VENDA AGRUPADA NO PEDIDO NR.%'"_s);
            if (ini)
                add(u" and t_vendas.datacanc >= ?"_s, {momento(*ini, QTime(0, 0))});
            if (fin)
                add(u" and t_vendas.datacanc <= ?"_s, {momento(*fin, QTime(23, 59, 59))});
        }
    }

    if (const auto indicador = CodigoDoItem(f.indicador))
        add(u" and t_vendas.indicpor = ?"_s, {*indicador});

    if (f.desconto == FiltroDeDesconto::ComDesconto)
        add(u" and t_vendas.vdesc_v > 0"_s);
    else if (f.desconto == FiltroDeDesconto::SemDesconto)
        add(u" and t_vendas.vdesc_v = 0"_s);

    if (!f.referencia.isEmpty()) {
        QString semSeparadores = f.referencia;
        semSeparadores.remove(u'-').remove(u'/');
        // Four marks, four values. Typing "AB-12/3" finds it stored that way or as "AB123"; typing
        // "AB123" also finds a stored "AB-12/3", through the REPLACE. The plate is compared with
        // the text as typed.
        add(u" and (t_vendas.nrpedcli_v = ? OR t_vendas.nrpedcli_v = ?"
            " OR REPLACE(REPLACE(t_vendas.nrpedcli_v, '-', ''), '/', '') = ?"
            " OR EXISTS (SELECT 1 FROM t_veiculos v WHERE v.numdoc = t_vendas.nrven_v AND v.empdoc = t_vendas.cdemp_v"
            " AND v.td = 'V' AND v.placa = ?))"_s,
            {f.referencia, semSeparadores, f.referencia, f.referencia});
    }

    if (const auto pedido = LerNumero(f.pedido, u"Pedido"_s)) {
        if (f.vendaExterna)
            add(u" and t_vendas.nrvenext = ?"_s, {*pedido});
        else
            add(u" and t_vendas.nrven_v = ?"_s, {*pedido});
    }

    // A customer is identified by code and company together. With the company box empty NULL is
    // bound, and a comparison with NULL is true for no row.
    if (const auto cliente = LerNumero(f.cliente, u"Cliente"_s)) {
        const std::optional<qint64> empresa = LerNumero(f.empresaDoCliente, u"Empresa Cad"_s);
        add(u" and t_vendas.cdcli_v = ? and t_vendas.empcli = ?"_s,
            {*cliente, empresa ? QVariant(*empresa) : QVariant()});
    }

    if (const auto vendedor = CodigoDoItem(f.vendedor))
        add(u" and t_vendas.cdven_v = ?"_s, {*vendedor});

    // Company. Without a company chosen, the original asked for "a company
    // that has orders in the period": every order of the period has one, so
    // that is every order with a company.
    const std::optional<qint64> empresa = LerNumero(f.empresa, u"Empresa"_s);
    if (m_usuario.administrador || m_usuario.todasAsEmpresas) {
        if (empresa)
            add(u" and t_vendas.cdemp_v = ?"_s, {*empresa});
        else
            add(u" and t_vendas.cdemp_v IS NOT NULL"_s);
    } else {
        // The chosen company does not replace the access test: one that t_usere does not list for
        // the user gives an empty result, not an error.
        if (empresa)
            add(u" and t_vendas.cdemp_v = ?"_s, {*empresa});
        add(u" and t_vendas.cdemp_v IN (SELECT ue.codemp FROM t_usere ue WHERE ue.codusu = ?)"_s,
            {m_usuario.codigo});
    }

    if (const auto condicao = CodigoDoItem(f.condicao))
        add(u" and t_vendas.cdfpg_v = ?"_s, {*condicao});
    if (const auto tipoPagto = CodigoDoItem(f.tipoPagto))
        add(u" and t_vendas.cdtpg_v = ?"_s, {*tipoPagto});

    // A payment type whose flag was never set earns commission.
    if (f.naoComissionados)
        add(u" and COALESCE(t_tpgto.naocomis, 'N') <> 'S'"_s);

    if (f.soCupom)
        add(u" and t_vendas.tpven_v = 'CUP'"_s);

    if (!f.item.isEmpty()) {
        // A position search instead of LIKE, so that a typed "%" or "_" is matched literally. Both
        // sides are folded alike to ignore case.
        const QString contem = m_dialeto.isSQLite()
                                   ? u"instr(%1(i.deitem_iv), %1(?)) > 0"_s.arg(QLatin1String(Dialect::FoldFunction))
                                   : u"strpos(lower(i.deitem_iv), lower(?)) > 0"_s;
        add(u" and EXISTS (SELECT 1 FROM t_itsven i WHERE i.nrven_iv = t_vendas.nrven_v AND i.empven = t_vendas.cdemp_v"
            " AND "_s + contem + u")"_s,
            {f.item});
    }

    if (ini)
        add(u" and "_s + coluna + u" >= ?"_s, {momento(*ini, QTime(0, 0))});
    // The end day counts in full: 31/03/2024 is bound as "2024-03-31 23:59:59".
    if (fin)
        add(u" and "_s + coluna + u" <= ?"_s, {momento(*fin, QTime(23, 59, 59))});

    // "A" stands for two stored values, the same pair that ConsultaDePedidos sums as open. Another
    // status is compared as it is, and an empty one filters nothing.
    if (status == u"A"_s)
        add(u" and t_vendas.status_v IN ('A', 'B')"_s);
    else if (!status.isEmpty())
        add(u" and t_vendas.status_v = ?"_s, {status});

    return c;
}

} // namespace vx::sales::consulta
