/*
 * Turns what was typed at a tab's closing into a tax number and writes it on the sale.
 */
#include "sales/cash/comandas/DepoisDoFechamento.h"

#include "core/db/Session.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::sales {

QString CpfDaComanda(const QString &digitado)
{
    QString d = digitado.trimmed();
    d.remove(u'.').remove(u'-').remove(u'/');
    // With the marks removed, "12.345-6" has 6 digits, neither 11 nor 14, and so becomes the
    // anonymous consumer.
    const bool soDigitos = !d.isEmpty() && std::all_of(d.cbegin(), d.cend(), [](QChar c) { return c.isDigit(); });
    if (soDigitos && (d.size() == 11 || d.size() == 14))
        return d;
    return u"00000000000"_s;
}

void GravarCpfDaVenda(Session &session, qint64 autocodVenda, int cdempVenda, const QString &cpf)
{
    session.command(u"UPDATE T_VENDAS SET CPFNFC = ? WHERE AUTOCOD_V = ? AND CDEMP_V = ?"_s,
                    {cpf, autocodVenda, cdempVenda});
}

} // namespace vx::sales
