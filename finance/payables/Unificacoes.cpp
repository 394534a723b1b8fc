#include "finance/payables/Unificacoes.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "finance/receivables/HoraDoServidor.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

QList<RegistroUnificavel> registros(Session &s, const QString &sql, bool comCodigo)
{
    QList<RegistroUnificavel> lista;
    QSqlQuery q = s.exec(sql);
    while (q.next()) {
        RegistroUnificavel r;
        r.codigo = q.value(1).toInt();
        r.texto = q.value(0).toString().trimmed();
        if (comCodigo)
            r.texto = u"%1 - %2"_s.arg(r.codigo, 3, 10, QLatin1Char('0')).arg(r.texto);
        lista << r;
    }
    return lista;
}

void unificar(Session &s, const char *tabela, const char *coluna, int origem, int destino,
              QList<orm::ColumnRef> removidosJunto, QList<orm::StampOnChange> carimbos)
{
    orm::Unification u;
    u.table = QString::fromLatin1(tabela);
    u.column = QString::fromLatin1(coluna);
    u.origin = origem;
    u.destination = destino;
    u.removedWithOrigin = std::move(removidosJunto);
    u.stamps = std::move(carimbos);
    UnificarRegistros(s, u);
}

} // namespace

QList<RegistroUnificavel> ContasUnificaveis(Session &s)
{
    return registros(s, u"SELECT DECTA, CODRED FROM T_PLACON ORDER BY DECTA, CODRED"_s, false);
}

QList<RegistroUnificavel> TiposUnificaveis(Session &s)
{
    return registros(s, u"SELECT DETPG, CDTPG FROM T_TPGTO ORDER BY DETPG, CDTPG"_s, false);
}

QList<RegistroUnificavel> CondicoesUnificaveis(Session &s)
{
    return registros(s, u"SELECT DEFPG, CDFPG FROM T_FPGTO ORDER BY DEFPG, CDFPG"_s, true);
}

// The titles that move are stamped with the server's moment, as the other
// merges stamp their sales, whatever the terminal's own clock says.
void UnificarContas(Session &s, int origem, int destino, const QDateTime &)
{
    if (origem > 0 && destino > 0 && origem != destino) {
        QSqlQuery q = s.exec(u"SELECT CODRED, DEBCRE, TIPO FROM T_PLACON WHERE CODRED IN (?, ?)"_s, {origem, destino});
        QString tipos[2];
        while (q.next())
            tipos[q.value(0).toInt() == origem ? 0 : 1] =
                q.value(1).toString().trimmed().toUpper() + u"|"_s + q.value(2).toString().trimmed().toUpper();
        if (!tipos[0].isEmpty() && !tipos[1].isEmpty() && tipos[0] != tipos[1])
            throw Error(u"As contas são de tipos diferentes (receita ou despesa, analítica ou sintética): somente "
                        "contas do mesmo tipo podem ser unificadas. Nada foi alterado."_s);
    }
    unificar(s, "T_PLACON", "CODRED", origem, destino, {}, {{u"T_REC"_s, u"DTSTA"_s, AgoraNoServidorLigado(s)}});
}

// The sales that move are stamped with the server's moment, as every
// terminal stamps them, whatever the terminal's own clock says.
void UnificarTiposDePagamento(Session &s, int origem, int destino, const QDateTime &)
{
    unificar(s, "T_TPGTO", "CDTPG", origem, destino, {}, {{u"T_VENDAS"_s, u"DTSTAT_V"_s, AgoraNoServidorLigado(s)}});
}

void UnificarCondicoesDePagamento(Session &s, int origem, int destino, const QDateTime &)
{
    unificar(s, "T_FPGTO", "CDFPG", origem, destino, {{u"T_FPGTO2"_s, u"CDFPGTO"_s}},
             {{u"T_VENDAS"_s, u"DTSTAT_V"_s, AgoraNoServidorLigado(s)}});
}

} // namespace vx::finance
