#include "registers/customers/ProcedimentosDoAtendimento.h"

#include "core/db/Session.h"
#include "core/entities/TT_LIGCLI.h"
#include "core/util/Error.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

int largura(const char *coluna)
{
    const orm::TableDef &t = TT_LIGCLI::definition();
    return t.columns[t.indexOf(QString::fromLatin1(coluna))].sql.length;
}

} // namespace

int ProcedimentosDoAtendimento::Capacidade()
{
    return largura("ASSUNTO") + largura("ASSUNTO2") + largura("ASSUNTO3");
}

std::optional<PartesDoAssunto> ProcedimentosDoAtendimento::Repartir(const QString &texto)
{
    if (texto.size() > Capacidade())
        return std::nullopt;
    const int a = largura("ASSUNTO"), b = largura("ASSUNTO2");
    return PartesDoAssunto{texto.left(a), texto.mid(a, b), texto.mid(a + b)};
}

PartesDoAssunto ProcedimentosDoAtendimento::Dividir(const QString &texto)
{
    const QString t = texto.trimmed();
    const std::optional<PartesDoAssunto> p = Repartir(t);
    if (!p)
        throw Error(u"O texto do atendimento tem %1 caracteres; cabem %2. Encurte a observação."_s.arg(t.size()).arg(Capacidade()));
    return *p;
}

QString ProcedimentosDoAtendimento::Texto(const QString &assunto, const QString &operador,
                                          const QList<ProcedimentoFeito> &feitos, const QString &observacao)
{
    QString t = assunto.trimmed() + u";PROCEDIMENTOS: "_s + operador.trimmed().toUpper();
    for (const ProcedimentoFeito &p : feitos)
        t += u";"_s + QString::number(p.codigo) + u" - "_s + p.descricao.trimmed();
    return t + u";"_s + observacao.trimmed().toUpper();
}

QString ProcedimentosDoAtendimento::DescricaoDoProcedimento(int codigo)
{
    return m_session.scalar(u"SELECT descProc FROM t_proc WHERE autocod = ?"_s, {codigo}).toString().trimmed();
}

QStringList ProcedimentosDoAtendimento::Operadores()
{
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT TRIM(nome) FROM t_tecnico WHERE nome IS NOT NULL ORDER BY 1"_s);
    QStringList l;
    while (q.next())
        l << q.value(0).toString();
    q.finish();
    return l;
}

void ProcedimentosDoAtendimento::Gravar(int autocod, int cdemp, const QList<ProcedimentoFeito> &feitos,
                                        const QString &operador, const QString &observacao, bool emAberto)
{
    if (feitos.isEmpty())
        return;
    Transaction tx(m_session);
    QSqlQuery q = m_session.exec(u"SELECT assunto, assunto2, assunto3 FROM t_ligcli WHERE autocod = ? AND cdemp = ?"_s,
                                 {autocod, cdemp});
    if (!q.next())
        throw Error(u"O atendimento %1 não foi encontrado."_s.arg(autocod));
    const QString atual = q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
    q.finish();
    const PartesDoAssunto p = Dividir(Texto(atual, operador, feitos, observacao));
    m_session.command(u"UPDATE t_ligcli SET st = ?, dtst = %1, operador = ?, assunto = ?, assunto2 = ?, assunto3 = ? "
                      "WHERE autocod = ? AND cdemp = ?"_s.arg(m_session.dialect().now()),
                      {emAberto ? u"A"_s : u"R"_s, operador.trimmed().toUpper(), p.assunto, p.assunto2, p.assunto3,
                       autocod, cdemp});
    tx.commit();
}

} // namespace vx::registers
