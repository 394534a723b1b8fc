/*
 * Formats Daycoval's printed own number and remittance file name, and writes the CNAB 400 detail
 * with the records that follow it. The lot layout version in the bank profile decides which
 * carteira code and which form of the own number the detail carries.
 */
#include "boleto/banks/Daycoval.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"

namespace vx::boleto {

using namespace Texto;

QString Daycoval::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.Carteira() + u'/' + zeros(t.NossoNumero(), 10) + u'-' + CalcularDigitoVerificador(t);
}

// The date comes from the component's clock and the counter is not padded: on 5 March, counter 12
// gives "2HQ050312.txt" under the default prefix.
QString Daycoval::NomeDaRemessaDoDia(const QString &pasta, int n) const
{
    const Boleto &b = componente();
    const QString prefixo = b.PrefixArqRemessa.isEmpty() ? QStringLiteral("2HQ") : b.PrefixArqRemessa;
    return pasta + u'/' + prefixo + b.relogio().today().toString(QStringLiteral("ddMM")) + QString::number(n)
           + QStringLiteral(".txt");
}

void Daycoval::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    // Pads to ten positions and drops the first two: "12345" becomes "0000012345" and then
    // "00012345". Version 4 puts five more zeros in front, making thirteen positions; other
    // versions leave that value empty.
    const QString nn = zeros(t.NossoNumero(), 10).mid(2, 8);
    const int versao = perfil().LayoutVersaoLote;
    Valores v = valoresDoTitulo(t);
    inserirInscricaoDoCedente(v, c);
    v.insert({
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero_oito"), nn},
        {QStringLiteral("nosso_numero_versao4"), versao == 4 ? QStringLiteral("00000") + nn : QString()},
        {QStringLiteral("codigo_carteira"), versao == 3 ? QStringLiteral("3") : versao == 4 ? QStringLiteral("4") : QStringLiteral("6")},
        {QStringLiteral("numero_documento"), t.NumeroDocumento.isEmpty() ? t.SeuNumero : t.NumeroDocumento},
        {QStringLiteral("especie"), especieDaLista(QStringLiteral("DM=01 RC=05 DS=12 OU=99"), t, true)},
        {QStringLiteral("data_desconto"), t.DataDesconto.isValid() ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica     ? QStringLiteral("01")
                                                  : s.pessoa == Pessoa::pJuridica ? QStringLiteral("02")
                                                                                  : QStringLiteral("03")},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    inserirSacado(v, s, cepDoRegistro(s.CEP, t));
    v.insert(QStringLiteral("uf_sacado"), doisCaracteres(s.UF, QStringLiteral("UF do pagador (UF)"), t));
    // The detail goes in before its message and note records, which belong to the title just
    // written.
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
    acrescentarMensagem69(t, r, t.Mensagem, 0, 4);
    acrescentarNotas400(t, r);
}

} // namespace vx::boleto
