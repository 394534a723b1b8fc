#include "core/shell/RegistroDeImpressoras.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::shell {

namespace {

const QString Colunas = u"autocod, local, descricao, cdemp, lista_sn"_s;

QVariant ouNulo(const QString &texto, QMetaType tipo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QVariant(tipo);
    return tipo == QMetaType::fromType<int>() ? QVariant(t.toInt()) : QVariant(t);
}

} // namespace

void RegistroDeImpressoras::Validar(const ImpressoraCadastrada &impressora)
{
    bool ok = true;
    const QString emp = impressora.cdemp.trimmed();
    if (!emp.isEmpty())
        emp.toInt(&ok);
    if (!ok)
        throw Error(u"O código da empresa da impressora deve ser um número (ou vazio para todas as empresas)."_s);
    if (impressora.lista_sn.trimmed().size() > 1)
        throw Error(u"A coluna Lista aceita uma letra: S para listar a impressora, N para não listar."_s);
}

QList<ImpressoraCadastrada> RegistroDeImpressoras::ler(const QString &sql, const QVariantList &valores)
{
    QList<ImpressoraCadastrada> lista;
    QSqlQuery q = m_session.exec(sql, valores);
    while (q.next()) {
        ImpressoraCadastrada i;
        i.autocod = q.value(0).toInt();
        i.local = q.value(1).toString();
        i.descricao = q.value(2).toString();
        i.cdemp = q.value(3).isNull() ? QString() : QString::number(q.value(3).toInt());
        i.lista_sn = q.value(4).toString();
        lista << i;
    }
    return lista;
}

QList<ImpressoraCadastrada> RegistroDeImpressoras::DaEmpresa(int cdemp)
{
    return ler(u"SELECT %1 FROM t_printers WHERE (cdemp IS NULL OR cdemp = ?) "
               u"AND (lista_sn IS NULL OR lista_sn = 'S') ORDER BY autocod"_s.arg(Colunas),
               {cdemp});
}

QList<ImpressoraCadastrada> RegistroDeImpressoras::Todas()
{
    return ler(u"SELECT %1 FROM t_printers ORDER BY autocod"_s.arg(Colunas), {});
}

int RegistroDeImpressoras::Inserir(const ImpressoraCadastrada &impressora)
{
    Validar(impressora);
    QSqlQuery q = m_session.exec(u"INSERT INTO t_printers (local, descricao, cdemp, lista_sn) VALUES (?, ?, ?, ?) "
                                 u"RETURNING autocod"_s,
                                 {impressora.local, impressora.descricao,
                                  ouNulo(impressora.cdemp, QMetaType::fromType<int>()),
                                  ouNulo(impressora.lista_sn.toUpper(), QMetaType::fromType<QString>())});
    if (!q.next())
        throw Error(u"A impressora foi gravada, mas o banco não devolveu o seu código."_s);
    return q.value(0).toInt();
}

void RegistroDeImpressoras::Alterar(const ImpressoraCadastrada &impressora)
{
    Validar(impressora);
    m_session.command(u"UPDATE t_printers SET local = ?, descricao = ?, cdemp = ?, lista_sn = ? WHERE autocod = ?"_s,
                      {impressora.local, impressora.descricao, ouNulo(impressora.cdemp, QMetaType::fromType<int>()),
                       ouNulo(impressora.lista_sn.toUpper(), QMetaType::fromType<QString>()), impressora.autocod});
}

void RegistroDeImpressoras::Excluir(int autocod)
{
    m_session.command(u"DELETE FROM t_printers WHERE autocod = ?"_s, {autocod});
}

} // namespace vx::shell
