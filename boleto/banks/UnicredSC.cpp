/*
 * Replaces the parts of the Unicred RS rules that differ for titles issued under Bradesco: the
 * free field, the document kind and the CNAB 400 detail. The CNAB 240 detail and the digit base
 * still come from the parent. The 400 detail sends the kind through the strict lookup here, so a
 * kind without a two-character code stops the title before its record is written. An optional
 * message record follows each detail.
 */
#include "boleto/banks/UnicredSC.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

// With a four-digit agency the parts add up to 25: 4 for the agency, 2 for the wallet, 11 for the
// own number, 7 for the account and a closing zero. Agency "1234", wallet "9", number "123" and
// account "4567" give "1234", "09", "00000000123", "0004567" and "0". Neither the own number's
// digit nor the account's digit takes part.
QString UnicredSC::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    return digitos(c.Agencia()).rightJustified(perfil().TamanhoAgencia, u'0') + carteiraDeDois(t)
           + t.NossoNumero().rightJustified(11, u'0') + c.Conta().right(7).rightJustified(7, u'0') + u'0';
}

QString UnicredSC::DefineEspecieDoc(const Titulo &t) const
{
    static const QHash<QString, QString> codigos{
        {QStringLiteral("DM"), QStringLiteral("01")},  {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")},  {QStringLiteral("CS"), QStringLiteral("04")},
        {QStringLiteral("REC"), QStringLiteral("05")}, {QStringLiteral("LC"), QStringLiteral("10")},
        {QStringLiteral("ND"), QStringLiteral("11")},  {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("OU"), QStringLiteral("99")},
    };
    const QString especie = t.EspecieDoc.trimmed();
    // A kind missing from the table is kept as typed, so a code that already has two characters,
    // such as "33", passes through. "DM" becomes "01", while an unlisted "ABC" fails the length
    // check.
    const QString codigo = codigos.value(especie, especie);
    // The record keeps two places for the kind: a longer or shorter text
    // would shift every field after it.
    if (codigo.size() != 2)
        throw Error(QStringLiteral("O %1 não pode ir à remessa: a espécie do documento (EspecieDoc) \"%2\" não tem "
                                   "código de dois caracteres na Unicred SC.")
                        .arg(t.identificacao(), especie));
    return codigo;
}

void UnicredSC::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    const bool multa = t.PercentualMulta > 0;
    Valores v = valoresDoTitulo(t);
    inserirContaDoCedente(v, c);
    // A fine is always sent as a rate: 2% gives code 2 and "200", and no fine gives "0" in both
    // places. Only the first message line goes into the detail, and it is empty when the title has
    // none.
    v.insert({
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_multa"), multa ? QStringLiteral("2") : QStringLiteral("0")},
        {QStringLiteral("percentual_multa"), multa ? QString::number(qint64(std::nearbyint(t.PercentualMulta * 100))) : QStringLiteral("0")},
        {QStringLiteral("nosso_numero"), nn.numero},
        {QStringLiteral("digito_nosso_numero"), nn.digito},
        {QStringLiteral("valor_desconto_antecipado"), QVariant::fromValue(t.ValorDescontoAntDia)},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("instrucoes"), DefineInstrucaoProtestoBaixa(t)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t)},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), s.Logradouro + u' ' + s.Numero},
        {QStringLiteral("mensagem1"), t.Mensagem.value(0)},
        // A CEP typed with its dash would lose its last digit in the eight places.
        {QStringLiteral("cep_sacado"), cepDoRegistro(s.CEP, t)},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    // The line count must include the detail just added, so this call has to stay after it.
    const QString mensagem = MontaInstrucoesCNAB400(t, int(r.linhas().size()), r);
    if (!mensagem.isEmpty())
        r.adicionarDetalhe(mensagem, t);
}

} // namespace vx::boleto
