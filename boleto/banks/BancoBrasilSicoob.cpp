/*
 * Builds the title fields and CNAB 240 records of SICOOB titles collected through Banco do Brasil.
 * The ten-digit agreement returned by convenio() opens the own number, and the check digit and the
 * barcode free field are built from the same two pieces, so the three agree. For the file, the
 * header, the titles and the trailer each gather named values in a map and hand it to the Remessa,
 * which lays them out and keeps the records. The trailer takes its count and its sum from that
 * same Remessa, so it has to come after the last title.
 */
#include "boleto/banks/BancoBrasilSicoob.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

using namespace Texto;

QString BancoBrasilSicoob::convenio(const Titulo &t) const
{
    const QString texto = cedente().Convenio.trimmed();
    // An empty agreement is refused here because the fill below would turn it into ten zeros that
    // look valid. The length is tested too, since rightJustified() does not cut a longer text.
    // "12345" becomes "0000012345", while "1234-5" differs from its digits alone and stops the
    // title.
    if (texto.isEmpty() || texto != digitos(texto) || texto.size() > 10)
        throw Error(QStringLiteral("O %1 não pode ser gerado: o convênio (Convenio) \"%2\" do beneficiário deve ter de 1 a 10 "
                                   "dígitos no nosso número do SICOOB pelo Banco do Brasil.")
                        .arg(t.identificacao(), texto));
    return texto.rightJustified(10, u'0');
}

QString BancoBrasilSicoob::MontarCampoNossoNumero(const Titulo &t) const
{
    // The sequence goes in as the title returns it, with no fill here, so the width of the result
    // depends on NossoNumero().
    return convenio(t) + t.NossoNumero();
}

QString BancoBrasilSicoob::CalcularDigitoVerificador(const Titulo &t) const
{
    CalcDigito modulo;
    // The digit covers agreement and sequence together. The remainder itself is the digit, except
    // that 10 would take two positions and is written as 0: a remainder of 7 gives "7", one of 10
    // gives "0".
    const int resto = restoModulo11De9a2(modulo, MontarCampoNossoNumero(t));
    return resto == 10 ? QStringLiteral("0") : QString::number(resto);
}

// The agreement goes in ten digits, as in the own number: a shorter one
// typed without its zeros would shorten the barcode.
QString BancoBrasilSicoob::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    // Six zeros, ten digits of agreement and seven of sequence make 23 positions, so a two-digit
    // wallet completes the 25 of the free field. The wallet is filled with zeros on its right, and
    // a longer one is not cut.
    return QStringLiteral("000000") + convenio(t) + t.NossoNumero()
           + t.Carteira().trimmed().leftJustified(perfil().TamanhoCarteira, u'0');
}

QString BancoBrasilSicoob::MontarCampoCodigoCedente(const Titulo &) const
{
    return codigoDoCedenteComConta(cedente(), 8);
}

void BancoBrasilSicoob::GerarRegistroHeader240(int numeroRemessa, Remessa &r)
{
    const Cedente &c = cedente();
    const Valores v{
        {QStringLiteral("correspondente"), perfil().NumeroCorrespondente},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("codigo_transmissao"), c.CodigoTransmissao.trimmed()},
        {QStringLiteral("conta_com_digito"), digitos(c.Conta()) + c.ContaDigito.trimmed()},
        {QStringLiteral("nome_cedente"), maiusculasAscii(semAcentos(c.Nome))},
        {QStringLiteral("numero_remessa"), numeroRemessa},
        {QStringLiteral("data_geracao"), r.agora().date()},
    };
    r.adicionar(r.montar(QStringLiteral("header"), v, nullptr), QStringLiteral("header"));
}

void BancoBrasilSicoob::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Sacado &s = t.sacado;
    const SacadoAvalista &a = s.Avalista;
    // Turns the letters of the species into the bank's number. A species outside the map passes
    // unchanged, so a title already converted to "02" keeps it if it comes through again.
    static const QMap<QString, QString> especies{
        {QStringLiteral("DM"), QStringLiteral("02")}, {QStringLiteral("LC"), QStringLiteral("07")},
        {QStringLiteral("RC"), QStringLiteral("17")}, {QStringLiteral("NP"), QStringLiteral("12")},
        {QStringLiteral("NS"), QStringLiteral("20")}, {QStringLiteral("ND"), QStringLiteral("19")},
        {QStringLiteral("DS"), QStringLiteral("04")},
    };
    // The copy being written carries the species' code from here on.
    t.EspecieDoc = especies.value(t.EspecieDoc, t.EspecieDoc);

    // The record has room for one charge, and the fine wins over the interest. With a fine of 2
    // and interest of 0.33 the code is "3" and the value 2; with neither, "1" and zero.
    const QString encargo = t.PercentualMulta > 0 ? QStringLiteral("3") : t.ValorMoraJuros > 0 ? QStringLiteral("2") : QStringLiteral("1");
    const double valorEncargo = encargo == u"3" ? t.PercentualMulta : encargo == u"2" ? t.ValorMoraJuros : 0;
    // A title without a protest date gets "00", and that same text sets the protest flag to "0"
    // further down.
    const QString dias = t.DataProtesto().isValid()
                             ? diasDoCampo(qAbs(t.Vencimento().daysTo(t.DataProtesto())), 2, QStringLiteral("dias de protesto (DataProtesto)"), t)
                             : QStringLiteral("00");
    QString endereco = s.Logradouro + QStringLiteral(", ") + s.Numero;
    if (!s.Complemento.isEmpty())
        endereco += QStringLiteral(", ") + s.Complemento;
    // Without a discount the date goes out null, so a date left in the title does not reach the
    // file.
    const bool desconto = t.ValorDesconto > Currency();
    // The common values go in first, so that the entries inserted below replace any of the same
    // name.
    Valores v = valoresDoTitulo(t);
    v.insert({
        {QStringLiteral("nosso_numero"), MontarCampoNossoNumero(t)},
        {QStringLiteral("especie"), t.EspecieDoc},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("aceite"), t.Aceite == AceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N")},
        {QStringLiteral("data_processamento"), t.DataProcessamento.date()},
        {QStringLiteral("codigo_encargo"), encargo},
        {QStringLiteral("valor_encargo"), QVariant::fromValue(Currency::fromDouble(valorEncargo))},
        {QStringLiteral("data_desconto"), desconto ? t.DataDesconto : QDate()},
        {QStringLiteral("protesto"), dias == u"00" ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("dias_protesto"), dias},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pFisica ? QStringLiteral("01") : QStringLiteral("02")},
        {QStringLiteral("tipo_inscricao_avalista"), a.pessoa == Pessoa::pFisica     ? QStringLiteral("01")
                                                    : a.pessoa == Pessoa::pJuridica ? QStringLiteral("02")
                                                                                    : QStringLiteral("09")},
        {QStringLiteral("cnpj_avalista"), a.CNPJCPF},
        {QStringLiteral("nome_avalista"), a.NomeAvalista},
    });
    inserirSacado(v, s, endereco, cepDoRegistro(s.CEP, t));
    r.adicionarSegmentos({QStringLiteral("p"), QStringLiteral("q")}, v, t);
}

void BancoBrasilSicoob::GerarRegistroTrailler240(Remessa &r)
{
    // The two added are the header and this trailer, which are not detail records: six details
    // give 8.
    const Valores v{
        {QStringLiteral("registros_arquivo"), r.registrosDeDetalhe() + 2},
        {QStringLiteral("valor_titulos"), QVariant::fromValue(r.valorDosTitulos())},
    };
    r.adicionar(r.montar(QStringLiteral("trailer"), v, nullptr), QStringLiteral("trailer"));
}

} // namespace vx::boleto
