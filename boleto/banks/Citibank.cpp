#include "boleto/banks/Citibank.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

using namespace Texto;

QString Citibank::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito modulo;
    modulo.CalculoPadrao();
    modulo.Documento = t.NossoNumero();
    modulo.Calcular();
    const int resto = modulo.ModuloFinal;
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString Citibank::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    QString texto = c.Agencia().right(5);
    if (!c.AgenciaDigito.trimmed().isEmpty())
        texto += u'-' + c.AgenciaDigito;
    texto += u'/' + c.Conta();
    if (!c.ContaDigito.trimmed().isEmpty())
        texto += u'-' + c.ContaDigito;
    return texto;
}

QString Citibank::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    // The bank's ten-digit account and its digit; the field holds its
    // characters 2 to 10. The account is stored zero-filled to twelve.
    const QString conta = digitos(c.Conta()).right(10).rightJustified(10, u'0') + digitos(c.ContaDigito);
    return u'3' + zeros(t.Carteira(), 3) + conta.mid(1, 9) + t.NossoNumero() + CalcularDigitoVerificador(t);
}

void Citibank::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    Valores v = valoresDoHeader240(numeroRemessa, r);
    v.insert({
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("conta"), digitos(c.Conta())},
    });
    r.adicionarHeaders240(v);
}

void Citibank::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    QString emissao;
    if (c.responEmissao == ResponEmissao::tbCliEmite)
        emissao = QStringLiteral("22");
    else if (c.responEmissao == ResponEmissao::tbBancoEmite)
        emissao = QStringLiteral("11");
    else
        throw Error(QStringLiteral("O Citibank só aceita boletos emitidos pelo beneficiário ou pelo banco (campo "
                                   "Responsável pela emissão do %1).")
                        .arg(t.identificacao()));
    const bool protesto = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento();
    QString endereco = s.Logradouro;
    if (!s.Numero.isEmpty())
        endereco += QStringLiteral(", ") + s.Numero;
    const QString cep = digitos(s.CEP).rightJustified(8, u'0');
    if (cep.size() > 8)
        throw Error(QStringLiteral("O CEP do pagador do %1 (\"%2\") tem mais de oito dígitos.").arg(t.identificacao(), s.CEP));
    // The guarantor's digits: punctuation has no place in the number.
    const QString avalista = digitos(a.CNPJCPF).leftJustified(15, u'0');
    QString tipoAvalista = QStringLiteral("0");
    if (avalista.count(u'0') != avalista.size())
        tipoAvalista = a.pessoa == Pessoa::pFisica ? QStringLiteral("1") : a.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9");
    const QString especie = t.EspecieDoc.toUpper();
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("conta"), digitos(c.Conta())},
        {QStringLiteral("nosso_numero"), t.NossoNumero() + CalcularDigitoVerificador(t)},
        {QStringLiteral("modalidade"), c.Modalidade.left(1)},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("especie"), especie == u"DM" || especie == u"DMI" ? QStringLiteral("03") : QStringLiteral("99")},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), t.ValorDesconto != Currency() ? t.Vencimento() : QDate()},
        {QStringLiteral("codigo_protesto"), protesto ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("dias_protesto"), protesto ? t.Vencimento().daysTo(t.DataProtesto()) : 0},
        {QStringLiteral("codigo_baixa"), t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento() ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("1") : s.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9")},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), endereco.trimmed()},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cep_sacado"), cep.left(5)},
        {QStringLiteral("sufixo_cep_sacado"), cep.right(3)},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("tipo_inscricao_avalista"), tipoAvalista},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
    });
    r.adicionarSegmentos({QStringLiteral("p"), QStringLiteral("q")}, v, t);
}

} // namespace vx::boleto
