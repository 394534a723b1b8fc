/*
 * Supplies the codes and extra detail fields in which this bank departs from its shared model
 * class. AcrescentarValoresDoDetalhe works out its values first and inserts them into the caller's
 * map at the end, so a title it refuses leaves the map untouched.
 */
#include "boleto/banks/Rendimento.h"

#include "boleto/engine/Boleto.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

QString Rendimento::DefineEspecieDoc(const Titulo &t) const
{
    return especieDosCorrespondentes(t.EspecieDoc);
}

QString Rendimento::DefineTipoInscricaoSacado(const Titulo &t) const
{
    switch (t.sacado.pessoa) {
    case Pessoa::pFisica: return QStringLiteral("01");
    case Pessoa::pJuridica: return QStringLiteral("02");
    // Anything that is neither a natural nor a legal person, including no choice at all, goes as
    // 04.
    default: return QStringLiteral("04");
    }
}

void Rendimento::AcrescentarValoresDoDetalhe(Valores &v, const Titulo &t) const
{
    QString tipoDeCarteira;
    switch (t.caracTitulo) {
    case CaracTitulo::tcSimples: tipoDeCarteira = QStringLiteral("1"); break;
    case CaracTitulo::tcVinculada: tipoDeCarteira = QStringLiteral("2"); break;
    default:
        // The bank has no code for the others; a blank would shift the record.
        throw Error(QStringLiteral("O %1 não pode ir para a remessa do Banco Rendimento: a característica do título "
                                   "(CaracTitulo) só pode ser simples ou vinculada. Nenhum arquivo foi gravado.")
                        .arg(t.identificacao()));
    }
    qint64 diasDeProtesto = 0;
    // Protest counts only when it falls after the due date: due on the 10th and protest on the
    // 15th give 5, while the same day or an earlier one gives 0.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        diasDeProtesto = t.Vencimento().daysTo(t.DataProtesto());
    // The fine goes with four decimals.
    const qint64 multa = std::llround(PercentualMultaRemessa(t) * 10000.0);
    // The fine is a whole number by now: 2 % arrives as 20000.
    v.insert(QStringLiteral("tipo_carteira"), tipoDeCarteira);
    v.insert(QStringLiteral("dias_protesto"), diasDeProtesto);
    v.insert(QStringLiteral("multa_4_casas"), multa);
    v.insert(QStringLiteral("cnpj_cedente"), Texto::digitos(cedente().CNPJCPF()));
    v.insert(QStringLiteral("codigo_cedente"), cedente().CodigoCedente);
}

} // namespace vx::boleto
