/*
 * Stores receipts, picks who signs them, lists a company's printers and hands print jobs to the
 * printing service plugged into the data module. Saving and listing go through Conexao(), which
 * opens the main connection when it is closed. The print calls only forward their arguments
 * through exigir, which stops them when no service was plugged in.
 */
#include "core/dm/TDM.h"

#include "core/entities/TT_RECIBO.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx {

namespace {

IImpressaoDoDM &exigir(const std::shared_ptr<IImpressaoDoDM> &impressao)
{
    if (!impressao)
        throw Error(u"A impressão de recibos e textos não está disponível nesta instalação."_s);
    return *impressao;
}

} // namespace

QString AssinanteDoRecibo(const TT_RECIBO &Recibo)
{
    // The first name that is not blank wins: ASSINANTE "  " and RAZAOFOR " Loja " give "Loja", and
    // DECLI is not looked at.
    for (const QString &nome : {Recibo.ASSINANTE(), Recibo.RAZAOFOR(), Recibo.DECLI()})
        if (!nome.trimmed().isEmpty())
            return nome.trimmed();
    return {};
}

int TDM::GerarRecibo(TT_RECIBO &Recibo)
{
    orm::TSimpleDAO<TT_RECIBO>(orm::TSimpleQuery::New(Conexao())).Insert(Recibo);
    return Recibo.RECNO();
}

QSqlQuery &TDM::GetImpressoras(const QString &cdemp)
{
    // A code that is not a number becomes 0 in toInt(). The result stays in m_qview, so the next
    // call replaces what an earlier caller still holds.
    m_qview = Conexao().exec(u"SELECT local, descricao FROM t_printers WHERE cdemp = ? ORDER BY autocod"_s,
                              {cdemp.trimmed().toInt()});
    return m_qview;
}

void TDM::ImprimirTexto(const QStringList &Texto, const QString &porta) { exigir(m_impressao).ImprimirTexto(Texto, porta); }

void TDM::ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor, const TT_RECIBO &Recibo,
                         quint16 a, quint16 d, quint16 m, const QStringList &mes)
{
    exigir(m_impressao).ImprimirRecibo(DuasVias, ModoGrafico, Assina, ParaFornecedor, Recibo, a, d, m, mes);
}

void TDM::ImprimirOrcamento(const TT_ORC &T_ORC) { exigir(m_impressao).ImprimirOrcamento(T_ORC); }
void TDM::ImprimirOrcamento(const TT_ORC &T_ORC, int empresaDoLogo)
{
    exigir(m_impressao).ImprimirOrcamentoComLogo(T_ORC, empresaDoLogo);
}

} // namespace vx
