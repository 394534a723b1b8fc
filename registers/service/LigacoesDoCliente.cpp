#include "registers/service/LigacoesDoCliente.h"

#include "core/db/Session.h"
#include "core/orm/Record.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

QList<LigacaoDoCliente> LigacoesDoCliente::Linhas()
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, data, sistema, assunto, operador, retorno, st FROM t_ligcli "
                                 "WHERE cdcli = ? AND empcli = ? ORDER BY autocod DESC"_s,
                                 {m_cdcli, m_empcli});
    QList<LigacaoDoCliente> linhas;
    auto momento = [&](int i) { return orm::convertTo(orm::ValueType::DateTime, q.value(i)).toDateTime(); };
    while (q.next()) {
        LigacaoDoCliente l;
        l.autocod = q.value(0).toInt();
        l.data = momento(1);
        l.sistema = q.value(2).toString().trimmed();
        l.assunto = q.value(3).toString().trimmed();
        l.operador = q.value(4).toString().trimmed();
        l.retorno = momento(5).date();
        l.st = q.value(6).toString().trimmed();
        if (l.st.isEmpty())
            l.st = u"A"_s;
        linhas << l;
    }
    q.finish();
    return linhas;
}

int LigacoesDoCliente::Adicionar(const QString &sistema, const QString &assunto, const QDate &retorno,
                                 const AutorDaLigacao &autor, const QDateTime &agora)
{
    if (assunto.trimmed().isEmpty())
        throw Error(u"Informe o assunto da ligação!"_s);
    const QString hoje = QDateTime(agora.date(), QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    const QVariant quando = retorno.isValid() ? QVariant(retorno.toString(u"yyyy-MM-dd 00:00:00"_s))
                                              : QVariant(QMetaType::fromType<QString>());
    const QVariant nome = m_session.scalar(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {m_cdcli});
    return m_session
        .scalar(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, data, dtst, sistema, assunto, usuario, operador, retorno, "
                "tiporet, st, nomecli, hostname, ip, cdusu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'A', ?, ?, ?, ?) "
                "RETURNING autocod"_s,
                {m_cdcli, m_empcli, autor.empresa, hoje, hoje, sistema, assunto.trimmed().toUpper(), autor.usuario,
                 autor.operador.trimmed().toUpper().left(20), quando, nome.toString().trimmed(), autor.hostname,
                 autor.ip, autor.usuario})
        .toInt();
}

} // namespace vx::registers
