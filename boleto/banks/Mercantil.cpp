/*
 * Builds Banco Mercantil's texts around one shared block of agency, modality, wallet, own number
 * and digit. The bar code's free field takes the block whole, the printed own number drops its
 * agency, and the CNAB 400 detail carries it as a single field. A wallet of the wrong length
 * throws while the values are still being gathered, before the title's detail is added to the
 * Remessa.
 */
#include "boleto/banks/Mercantil.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

using namespace Texto;

// Anything but exactly two characters after trimming, an empty setting included, falls back to
// "22", so the modality fills two positions in the block.
QString Mercantil::modalidade() const
{
    const QString m = cedente().Modalidade.trimmed();
    return m.size() == 2 ? m : QStringLiteral("22");
}

QString Mercantil::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito modulo;
    modulo.CalculoPadrao();
    modulo.MultiplicadorAtual = 2;
    modulo.Documento = cedente().Agencia() + modalidade() + t.Carteira() + t.NossoNumero().leftJustified(6, u'0');
    modulo.Calcular();
    const int resto = modulo.ModuloFinal;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one position, so both become 0. A
    // remainder of 2 gives 9, and 10 gives 1.
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString Mercantil::blocoDoNossoNumero(const Titulo &t) const
{
    // A wallet of another length would shift every later field of the block.
    if (t.Carteira().size() != 2)
        throw Error(QStringLiteral("A carteira do %1 (\"%2\") deve ter dois caracteres para o Banco Mercantil.")
                        .arg(t.identificacao(), t.Carteira()));
    // Cutting and then padding fixes the agency at four characters ("12" becomes "1200").
    // MontarCampoNossoNumero relies on that width.
    return cedente().Agencia().left(4).leftJustified(4, u'0') + modalidade() + t.Carteira() + t.NossoNumero()
           + CalcularDigitoVerificador(t);
}

QString Mercantil::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    // With a six-digit own number the block has 15 characters; 9 of beneficiary code and the final
    // indicator bring the free field to its 25.
    return blocoDoNossoNumero(t) + cedente().CodigoCedente.left(9).leftJustified(9, u'0')
           + (t.ValorDesconto > Currency() ? u'0' : u'2');
}

QString Mercantil::MontarCampoNossoNumero(const Titulo &t) const
{
    // Skips the four agency characters: modality "22", wallet "06" and number "123456" print as
    // "2206123456" followed by the digit.
    return blocoDoNossoNumero(t).mid(4);
}

void Mercantil::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("data_geracao"), r.agora().date()},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void Mercantil::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const QString movimento = movimento400Comum(t.OcorrenciaOriginal.Tipo);
    // An empty instruction becomes "00" and a longer text keeps its first two characters, so the
    // field stays two wide.
    auto instrucao = [](const QString &texto) { return texto.left(2).leftJustified(2, u'0'); };
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("indicador_multa"), t.PercentualMulta > 0 ? QStringLiteral("092") : QStringLiteral("000")},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
        {QStringLiteral("dia_seguinte"), t.Vencimento().addDays(1)},
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("bloco_nosso_numero"), blocoDoNossoNumero(t)},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("movimento"), movimento},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("S") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), instrucao(t.Instrucao1)},
        {QStringLiteral("instrucao2"), instrucao(t.Instrucao2)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.DataDesconto},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : s.pessoa == Pessoa::pJuridica ? QStringLiteral("02") : QStringLiteral("99")},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    inserirSacado(v, s, s.Logradouro + s.Numero, cepDoRegistro(s.CEP, t));
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

} // namespace vx::boleto
