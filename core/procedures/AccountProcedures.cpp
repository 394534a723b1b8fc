/*
 * Creates or changes one account of T_PLACON and keeps the account codes in step with the tree. A
 * code is its parent's code plus two digits, so depth and ancestry can be read from the code
 * alone. STP_PLCONTA loads the account and its parent, settles the code, works out new codes for
 * the accounts below and checks the depth before it writes anything. The row and the moved
 * accounts are then written in one unit, and the account's CODRED is returned.
 */
#include "core/procedures/AccountProcedures.h"

#include "core/db/Session.h"
#include "core/procedures/ProcedureSupport.h"
#include "core/procedures/SqlSupport.h"

namespace vx::procedures {

namespace {

// CODCTA and CLASSE are not parameters: the procedure works them out from the parent and adds them
// to the columns it writes.
constexpr ParamDecl PlConta[] = {
    pInt("CODRED"),       pInt("CTASOMA"),      pText("DECTA", 60),  pText("DEBCRE", 1),
    pText("tipo", 1),     pText("Contabil", 14), pText("CustOp", 1), pText("Restrita", 1),
    pText("Transf", 1),   pText("CustoFixo", 1), pInt("codhist"),
};

constexpr int DigitsPerLevel = 2;
constexpr int Levels = 5;

// Two digits give A, four give B, and ten give E. The code must have at least one full level, or
// the letter would fall before A.
QString classOf(qsizetype codeLength)
{
    return QString(QChar(u'A' + char16_t(codeLength / DigitsPerLevel - 1)));
}

struct Account
{
    qint64 codred = 0;
    QString codcta;
    qint64 ctasoma = 0;
};

// The next free code under `parent` (empty: the top level), two digits
// after the parent's code.
QString nextCode(Session &s, const QString &parent, qint64 except)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT CODCTA FROM T_PLACON WHERE CODRED <> ? AND CODCTA IS NOT NULL"), {except});
    int highest = 0;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        // Only direct children count. Under "01", "0103" does, while "010302" is a level too deep
        // and "0203" belongs to another parent.
        if (code.size() != parent.size() + DigitsPerLevel || !code.startsWith(parent))
            continue;
        bool ok = false;
        const int n = code.mid(parent.size()).toInt(&ok);
        if (ok)
            highest = std::max(highest, n);
    }
    q.finish();
    // The limit is on the highest number, not on how many accounts there are: gaps are not filled,
    // so "0101" and "0103" lead to "0104". A number of three digits would break the fixed width
    // that the prefix tests rely on.
    if (highest >= 99)
        throw Error(QStringLiteral("A conta soma já tem 99 contas abaixo dela: a conta não foi gravada."));
    return parent + QStringLiteral("%1").arg(highest + 1, DigitsPerLevel, 10, QLatin1Char('0'));
}

std::optional<Account> account(Session &s, qint64 codred)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT CODRED, CODCTA, COALESCE(CTASOMA, 0) FROM T_PLACON WHERE CODRED = ?") +
                             sql::forUpdate(s),
                         {codred});
    if (!q.next())
        return std::nullopt;
    Account a{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toLongLong()};
    q.finish();
    return a;
}

} // namespace

int STP_PLCONTA(Session &s, const Parameters &in)
{
    RequireTransaction(s, "STP_PLCONTA");
    const Arguments a("STP_PLCONTA", PlConta, in);
    const qint64 codred = a.toInt("CODRED");
    const qint64 ctasoma = a.toInt("CTASOMA");
    Transaction unit(s);

    std::optional<Account> current;
    // A CODRED of 0 asks for a new account; any other number must already exist.
    if (codred != 0) {
        current = account(s, codred);
        if (!current)
            throw Error(QStringLiteral("A conta %1 não existe no plano de contas: nada foi gravado.").arg(codred));
    }
    QString parentCode;
    if (ctasoma != 0) {
        const std::optional<Account> parent = account(s, ctasoma);
        if (!parent)
            throw Error(QStringLiteral("A conta soma %1 não existe no plano de contas: a conta não foi gravada.")
                            .arg(ctasoma));
        parentCode = parent->codcta;
        // A parent whose code starts with this account's code lies below it: "01" cannot go under
        // "0102", as that would close a loop. The empty test is needed because every code starts
        // with an empty text.
        if (ctasoma == codred || (current && !current->codcta.isEmpty() && parentCode.startsWith(current->codcta)))
            throw Error(QStringLiteral("A conta %1 não pode somar na conta %2, que está abaixo dela ou é ela mesma.")
                            .arg(codred)
                            .arg(ctasoma));
        if (parentCode.isEmpty())
            throw Error(QStringLiteral("A conta soma %1 não tem o código da conta: a conta não foi gravada.").arg(ctasoma));
    }

    QString code;
    // An account that stays under the same parent keeps its code, so editing its other fields
    // renumbers nothing. A new account, a changed parent or a missing code takes the next free
    // number.
    if (current && current->ctasoma == ctasoma && !current->codcta.isEmpty())
        code = current->codcta;
    else
        code = nextCode(s, parentCode, codred);

    // The accounts below a moved account follow it.
    QList<QPair<qint64, QString>> below;
    // The new codes are gathered while the table still holds the old ones, as the old prefix is
    // what finds the accounts. If "0102" becomes "0305", then "010207" becomes "030507".
    if (current && !current->codcta.isEmpty() && code != current->codcta) {
        QSqlQuery q = s.exec(QStringLiteral("SELECT CODRED, CODCTA FROM T_PLACON WHERE CODRED <> ? AND CODCTA IS NOT NULL"),
                             {codred});
        while (q.next()) {
            const QString c = q.value(1).toString().trimmed();
            if (c.startsWith(current->codcta))
                below << qMakePair(q.value(0).toLongLong(), code + c.mid(current->codcta.size()));
        }
        q.finish();
    }
    // The whole branch must fit, not just the account moved: one placed at level 5 with an account
    // below it would need 12 digits and is refused before any write.
    qsizetype deepest = code.size();
    for (const auto &b : std::as_const(below))
        deepest = std::max(deepest, b.second.size());
    if (deepest > Levels * DigitsPerLevel)
        throw Error(QStringLiteral("O plano de contas tem no máximo %1 níveis (A a E): a conta não foi gravada.")
                        .arg(Levels));

    sql::Columns cols = argumentColumns(a, {"CODRED"});
    // No parent is stored as NULL instead of 0; account() reads that NULL back as 0, which keeps
    // the comparison of old and new parent valid.
    for (auto &[name, value] : cols)
        if (name == u"CTASOMA")
            value = ctasoma != 0 ? QVariant(ctasoma) : QVariant();
    cols << qMakePair(QStringLiteral("CODCTA"), QVariant(code))
         << qMakePair(QStringLiteral("CLASSE"), QVariant(classOf(code.size())));
    qint64 written = codred;
    if (current)
        update(s, QStringLiteral("T_PLACON"), cols, QStringLiteral("CODRED = ?"), {codred});
    else
        written = sql::insert(s, QStringLiteral("T_PLACON"), cols, QStringLiteral("CODRED")).toLongLong();
    // Each account below also gets its CLASSE again, since a move to another depth changes the
    // letter. CTASOMA stays, because their direct parent is still the same row.
    if (!below.isEmpty()) {
        QList<BatchStatement> moves;
        for (const auto &[other, otherCode] : std::as_const(below))
            moves << BatchStatement{QStringLiteral("UPDATE T_PLACON SET CODCTA = ?, CLASSE = ? WHERE CODRED = ?"),
                                    {otherCode, classOf(otherCode.size()), other}};
        s.runBatch(moves);
    }
    unit.commit();
    return int(written);
}

} // namespace vx::procedures
