/*
 * Fills the details in which Sisprime departs from the shared Bradesco model: the document kind,
 * the four-digit protest or negativation instruction and the CNAB 400 message record.
 */
#include "boleto/banks/Sisprime.h"

#include "boleto/engine/Remessa.h"
#include "boleto/engine/Titulo.h"
#include "core/util/Error.h"

#include <cstdlib>

namespace vx::boleto {

QString Sisprime::DefineEspecieDoc(const Titulo &t) const
{
    return especieDasCooperativas(t.EspecieDoc);
}

QString Sisprime::DefineInstrucaoProtestoBaixa(const Titulo &t) const
{
    bool ok = false;
    int instrucao = t.Instrucao1.trimmed().toInt(&ok);
    if (!ok)
        instrucao = 0;
    // Empty, non-numeric or zero text leaves the choice to the title: protest goes before
    // negativation, and 3 is used when it has neither.
    if (instrucao == 0) {
        if (t.DiasDeProtesto() >= 1)
            instrucao = t.TipoDiasProtesto() == TipoDiasIntrucao::diUteis ? 2 : 1;
        else
            instrucao = t.DiasDeNegativacao() >= 1 ? 7 : 3;
    }
    qint64 dias = 0;
    switch (instrucao) {
    case 1: dias = std::llabs(t.Vencimento().daysTo(t.DataProtesto())); break;
    case 2: dias = t.Vencimento().isValid() ? DiasUteis::entre(t.Vencimento(), t.DataProtesto()) : 0; break;
    case 7: dias = std::llabs(t.Vencimento().daysTo(t.DataNegativacao())); break;
    case 3:
    case 99: break;
    // A typed code outside this list ends as "0000"; it is not derived from the title again.
    default: instrucao = 0;
    }
    // The whole count is checked, so a count of three digits is never cut
    // to two that would pass.
    if ((instrucao == 1 || instrucao == 2 || instrucao == 7) && (dias < 5 || dias > 55))
        throw Error(QStringLiteral("O número de dias a protestar / negativar deve ser mínimo 05 a máximo 55 dias"));
    // Two digits of instruction, then two of days: 1 with a protest 10 days from the due date
    // gives "0110", and 3 gives "0300".
    return QString::number(instrucao).rightJustified(2, u'0') + QString::number(dias).rightJustified(2, u'0');
}

QString Sisprime::MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r)
{
    if (t.Mensagem.isEmpty())
        return {};
    Valores v{{QStringLiteral("sequencia"), numeroRegistro + 1}};
    // With fewer than four lines, the remaining keys get empty text.
    for (int i = 1; i <= 4; ++i)
        v.insert(QStringLiteral("mensagem%1").arg(i), t.Mensagem.value(i - 1));
    return r.montar(QStringLiteral("mensagem"), v, &t);
}

} // namespace vx::boleto
