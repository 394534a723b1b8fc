#include "boleto/banks/CaixaSicob.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

#include <cmath>

namespace vx::boleto {

using namespace Texto;

namespace {

// Standard modulus 11: weights 2 to 9 from the right; remainders 0 and 1 give 0.
QString padrao(CalcDigito &m, const QString &texto)
{
    m.CalculoPadrao();
    m.Documento = texto;
    m.Calcular();
    return m.ModuloFinal <= 1 ? QStringLiteral("0") : QString::number(11 - m.ModuloFinal);
}

} // namespace

bool CaixaSicob::convenio870() const
{
    return cedente().Convenio.left(3).toInt() == 870;
}

int CaixaSicob::CalcularTamMaximoNossoNumero(const QString &carteira, const QString &, const QString &convenio) const
{
    const QString c = convenio.isEmpty() ? cedente().Convenio : convenio;
    return c.left(3).toInt() == 870 && carteira == u"SR" ? 15 : 10;
}

QString CaixaSicob::NossoNumeroFormatado(const Titulo &t) const
{
    const QString d = digitos(t.NossoNumero());
    const QString carteira = t.Carteira();
    // Zero-filled: a blank in the barcode would be no digit at all.
    if (carteira == u"SR" && convenio870() && cedente().tipoCarteira == TipoCarteira::tctEletronica)
        return u'8' + d.right(14).rightJustified(14, u'0');
    if (carteira == u"SR")
        return QStringLiteral("82") + d.right(8).rightJustified(8, u'0');
    if (carteira == u"CS")
        return d.right(10).rightJustified(10, u'0');
    return u'9' + d.right(9).rightJustified(9, u'0');
}

QString CaixaSicob::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito m;
    m.CalculoPadrao();
    m.MultiplicadorInicial = 9;
    m.MultiplicadorFinal = 2;
    m.Documento = NossoNumeroFormatado(t);
    m.Calcular();
    return m.ModuloFinal == 10 ? QStringLiteral("0") : QString::number(m.ModuloFinal);
}

QString CaixaSicob::CalcularDVCedente(bool usaAgencia) const
{
    CalcDigito modulo;
    const Cedente &c = cedente();
    if (usaAgencia)
        return padrao(modulo, c.Agencia().right(4) + c.CodigoCedente.right(11));
    return padrao(modulo, c.CodigoCedente.right(8));
}

QString CaixaSicob::digitoAgenciaCodigo(int largura) const
{
    CalcDigito modulo;
    const Cedente &c = cedente();
    return padrao(modulo, c.Agencia() + c.CodigoCedente.right(8).rightJustified(largura, u'0'));
}

QString CaixaSicob::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    const Cedente &c = cedente();
    const QString formatado = NossoNumeroFormatado(t);
    const QString codigo = c.CodigoCedente.right(11).rightJustified(11, u'0');
    const QString agencia = c.Agencia().right(4);
    if (formatado.size() < 12)
        return formatado + agencia + codigo;
    return codigo.right(5) + agencia + QStringLiteral("87") + formatado.right(14);
}

QString CaixaSicob::MontarCampoNossoNumero(const Titulo &t) const
{
    return NossoNumeroFormatado(t) + u'-' + CalcularDigitoVerificador(t);
}

QString CaixaSicob::MontarCampoCodigoCedente(const Titulo &) const
{
    const Cedente &c = cedente();
    const QString codigo = c.CodigoCedente;
    const QString meio = codigo.size() > 8 ? codigo.mid(std::max<qsizetype>(0, codigo.size() - 11), std::min<qsizetype>(3, codigo.size() - 8)) : QString();
    return c.Agencia().right(4) + u'.' + meio + u'.' + codigo.right(8) + u'-' + CalcularDVCedente(true);
}

Valores CaixaSicob::valoresDoCedente() const
{
    const Cedente &c = cedente();
    return {
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("tipo_inscricao"), DefineTipoInscricaoCedente()},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("agencia4"), digitos(c.Agencia().right(4))},
        {QStringLiteral("codigo_cedente"), c.CodigoCedente},
        {QStringLiteral("dv_com_agencia"), CalcularDVCedente(true)},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), c.AgenciaDigito},
        {QStringLiteral("codigo8"), c.CodigoCedente.right(8)},
        {QStringLiteral("dv_sem_agencia"), CalcularDVCedente(false)},
        {QStringLiteral("dv_agencia_codigo"), digitoAgenciaCodigo(8)},
        {QStringLiteral("dv_agencia_codigo12"), digitoAgenciaCodigo(12)},
        {QStringLiteral("nome_cedente"), c.Nome},
    };
}

void CaixaSicob::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    Valores v = valoresDoCedente();
    v.insert(QStringLiteral("data_geracao"), r.agora().date());
    v.insert(QStringLiteral("hora_geracao"), r.agora().time().toString(QStringLiteral("HHmmss")));
    v.insert(QStringLiteral("numero_remessa"), numeroRemessa);
    v.insert(QStringLiteral("ambiente"), componente().Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO"));
    r.adicionarHeaders240(v);
}

void CaixaSicob::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    const QString emissao = codigoDeEmissao(t, QStringLiteral("22"), QStringLiteral("11"), QStringLiteral("41"), QStringLiteral("52"));
    if (s.pessoa == Pessoa::pNenhum)
        throw Error(QStringLiteral("O tipo de pessoa do pagador do %1 deve ser física, jurídica ou outras para a "
                                   "remessa da Caixa.")
                        .arg(t.identificacao()));
    const bool juros = t.ValorMoraJuros > 0;
    const bool desconto = t.ValorDesconto > Currency();
    const bool protesto = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento();
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    const bool multa = t.PercentualMulta > 0;
    Valores v = valoresDoCedente();
    Valores titulo = valoresDoTitulo(t);
    titulo.insert({
        {QStringLiteral("nosso_numero"), (NossoNumeroFormatado(t) + CalcularDigitoVerificador(t)).left(11)},
        {QStringLiteral("emissao"), emissao},
        {QStringLiteral("especie"), especieFebraban(t.EspecieDoc, 22)},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("codigo_juros"), juros ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("data_juros"), !juros ? QDate() : t.DataMoraJuros.isValid() ? t.DataMoraJuros : t.Vencimento().addDays(1)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("codigo_desconto"), desconto ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("data_desconto"), desconto && t.DataDesconto.isValid() ? t.DataDesconto : QDate()},
        {QStringLiteral("seu_numero"), t.SeuNumero.trimmed().isEmpty() ? t.NumeroDocumento : t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesto ? QStringLiteral("1") : QStringLiteral("3")},
        {QStringLiteral("dias_protesto"), protesto ? t.Vencimento().daysTo(t.DataProtesto()) : 0},
        {QStringLiteral("codigo_baixa"), baixa ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("dias_baixa"), baixa ? t.Vencimento().daysTo(t.DataBaixa) : 0},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("1") : s.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("9")},
        {QStringLiteral("tipo_inscricao_avalista"), a.pessoa == Pessoa::pFisica ? QStringLiteral("1") : a.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : a.pessoa == Pessoa::pOutras ? QStringLiteral("9") : QString()},
        {QStringLiteral("cnpj_avalista"), digitos(a.CNPJCPF)},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
        {QStringLiteral("codigo_multa"), multa ? QStringLiteral("2") : QStringLiteral("0")},
        {QStringLiteral("data_multa"), !multa ? QDate() : t.DataMoraJuros.isValid() ? t.DataMoraJuros : t.Vencimento().addDays(1)},
        {QStringLiteral("percentual_multa"), t.PercentualMulta},
    });
    inserirSacado(titulo, s, cepDoRegistro(s.CEP, t));
    for (auto it = titulo.constBegin(); it != titulo.constEnd(); ++it)
        v.insert(it.key(), it.value());
    r.adicionarSegmentos({QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r")}, v, t);
}

void CaixaSicob::GerarRegistroHeader400(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("codigo_cedente"), digitos(MontarCampoCodigoCedente(componente().titulo(0)))},
        {QStringLiteral("nome_cedente"), c.Nome},
        {QStringLiteral("banco"), Numero()},
        {QStringLiteral("data_geracao"), r.agora().date()},
        {QStringLiteral("numero_remessa"), numeroRemessa},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void CaixaSicob::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const bool protesto = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento();
    if (!protesto)
        t.Instrucao1 = QStringLiteral("07");
    const QString carteira = t.Carteira();
    const QString codigoCarteira = carteira == u"CR" ? QStringLiteral("12")
                                   : carteira == u"SR" ? QStringLiteral("14")
                                   : carteira == u"DE" ? QStringLiteral("41")
                                                       : QStringLiteral("11");
    QString numero = QString(10, u'0');
    QString digito = QStringLiteral(" ");
    const bool semNumero = codigoCarteira == u"11" || (codigoCarteira == u"12" && c.responEmissao != ResponEmissao::tbCliEmite);
    if (!semNumero) {
        numero = NossoNumeroFormatado(t).left(10);
        digito = CalcularDigitoVerificador(t);
    }
    static const QHash<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("01")}, {QStringLiteral("NP"), QStringLiteral("02")},
        {QStringLiteral("NS"), QStringLiteral("03")}, {QStringLiteral("RC"), QStringLiteral("05")},
        {QStringLiteral("LC"), QStringLiteral("08")}, {QStringLiteral("DS"), QStringLiteral("12")},
        {QStringLiteral("ND"), QStringLiteral("13")}};
    QString dataDesconto = QStringLiteral("000000");
    if (t.ValorDesconto > Currency())
        dataDesconto = t.DataDesconto.isValid() && t.DataDesconto > QDate(2000, 1, 1) ? t.DataDesconto.toString(QStringLiteral("ddMMyy"))
                                                                                        : QStringLiteral("777777");
    const double multa = t.ValorDocumento().toDouble() * t.PercentualMulta / 100.0;
    const QString cep = digitos(s.CEP);
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("tipo_registro"), c.Convenio.trimmed().size() > 6 ? QStringLiteral("7") : QStringLiteral("1")},
        {QStringLiteral("tipo_inscricao"), c.TipoInscricao == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj"), digitos(c.CNPJCPF())},
        {QStringLiteral("codigo_cedente"), digitos(MontarCampoCodigoCedente(t))},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("nosso_numero"), numero},
        {QStringLiteral("digito_nosso_numero"), digito},
        {QStringLiteral("mensagem1"), t.Mensagem.value(0)},
        {QStringLiteral("carteira"), codigoCarteira},
        {QStringLiteral("especie"), especies.value(t.EspecieDoc, QStringLiteral("00"))},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("instrucao1"), t.Instrucao1.trimmed()},
        {QStringLiteral("instrucao2"), t.Instrucao2.trimmed()},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros},
        {QStringLiteral("data_desconto"), dataDesconto},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() + u' ' + s.Complemento.trimmed()},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cep_sacado"), cep.size() > 8 ? cepDoRegistro(s.CEP, t) : cep},
        {QStringLiteral("cidade_sacado"), s.Cidade.trimmed()},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("data_juros"), t.ValorMoraJuros > 0 && t.DataMoraJuros.isValid() ? t.DataMoraJuros : QDate()},
        {QStringLiteral("valor_multa"), QString::number(qint64(std::nearbyint(multa * 100)))},
        {QStringLiteral("dias_protesto"), protesto ? diasDoCampo(t.Vencimento().daysTo(t.DataProtesto()), 2, QStringLiteral("dias de protesto"), t) : QStringLiteral("00")},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    });
    r.adicionarDetalhe(r.montar(QStringLiteral("detalhe1"), v, &t), t);
}

} // namespace vx::boleto
