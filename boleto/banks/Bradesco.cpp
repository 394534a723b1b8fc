/*
 * Turns a title into Bradesco's barcode free field and its remittance records, in the 400 and the
 * 240 layouts. The methods gather values by name and the record tables place them, so what is
 * written is decided here and where it goes is decided by the table. GerarRegistroTransacao400 and
 * GerarRegistroTransacao240 drive the work for one title, and banks derived from this model add to
 * it through the virtual hooks called along the way. Records are built and added one at a time,
 * because their sequence numbers come from what the Remessa already holds.
 */
#include "boleto/banks/Bradesco.h"

#include "boleto/banks/Comuns.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/Remessa.h"
#include "core/util/Error.h"

namespace vx::boleto {

using namespace Texto;

// The table of special remainders is asked first, so an entry there wins even for remainder 0.
// Otherwise 0 gives "0" and the rest give 11 minus the remainder: 4 gives "7". Remainder 1 needs
// an entry wherever a single character is expected, since 11 - 1 would give "10".
QString Bradesco::ObterDigitoFinalModulo(const CalcDigito &modulo) const
{
    // The row says what each special remainder becomes ("P" for 1 on the model).
    const int resto = modulo.ModuloFinal;
    const auto especial = perfil().SubstituicoesDoDigito.constFind(resto);
    if (especial != perfil().SubstituicoesDoDigito.constEnd())
        return especial.value();
    return resto == 0 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString Bradesco::DefineCampoLivreCodigoBarras(const Titulo &t) const
{
    // The field is a table of the row's prefixes (Bradesco's: agency,
    // wallet, own number, account, "0"); a value wider than its place stops
    // with the field's name, so the account is never shifted.
    const Cedente &c = cedente();
    // Only the last seven characters of the account go in, so a longer account loses its leading
    // ones before the table sees it.
    Valores v{
        {QStringLiteral("agencia"), zeros(digitos(c.Agencia()), 4)}, // "1234-5": the first four digits
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("nosso_numero"), t.NossoNumero()},
        {QStringLiteral("conta"), c.Conta().right(7)},
    };
    // The hook runs before the table is filled, so a member's table can read names the model does
    // not have, such as the "base" of SICOOB.
    AcrescentarValoresDoCampoLivre(v, t);
    return Layouts::doBanco(perfil().registros, QStringLiteral("barras"), QStringLiteral("campolivre"))
        .escrever(v, QStringLiteral("do ") + t.identificacao());
}

// Leading zeros are dropped before the width is checked and put back after it, so padding never
// counts as overflow. "000123" in five positions becomes "123" and then "00123".
QString Bradesco::numeroEm(const QString &valor, int largura, const QString &campo, const Titulo &t) const
{
    QString d = digitos(valor);
    // One digit is always left, so "0000" is the number 0 and not a value without digits.
    while (d.size() > 1 && d.startsWith(u'0'))
        d.remove(0, 1);
    // An empty value and one that is too wide both stop here, because cutting or shifting digits
    // would produce a barcode for another number.
    if (d.isEmpty() || d.size() > largura)
        throw Error(QStringLiteral("O %1 não forma o código de barras do %2: %3 \"%4\" %5.")
                        .arg(t.identificacao(), Nome(), campo, valor,
                             d.isEmpty() ? QStringLiteral("não tem dígitos")
                                         : QStringLiteral("não cabe em %1 dígitos").arg(largura)));
    return d.rightJustified(largura, u'0');
}

// The number and digit to be sent depend on who issues the slip. The 400 records take both from
// here, so the detail, the message record and the guarantor record name the title alike.
NossoNumeroRemessa Bradesco::DefineNossoNumeroDigitoRemessa(const Titulo &t) const
{
    const QString numero = t.NossoNumero();
    if (cedente().responEmissao == ResponEmissao::tbBancoEmite) {
        const int tamanho = CalcularTamMaximoNossoNumero(t.Carteira(), numero, QString());
        // When the bank issues, an empty number or one made wholly of zeros means that the title
        // has no number yet, and zeros with digit "0" are sent. A number already given is sent
        // with its own digit.
        if (!numero.isEmpty() && numero != QString(perfil().TamanhoMaximoNossoNum, u'0'))
            return {numero, CalcularDigitoVerificador(t)};
        return {QString(tamanho, u'0'), QStringLiteral("0")};
    }
    // No digit is calculated over an empty number; "0" takes its place.
    return {numero, numero.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(t)};
}

// The digit comes from the same CalcularDigitoVerificador that the records use, so the printed
// number and the remittance agree on it.
QString Bradesco::MontarCampoNossoNumero(const Titulo &t) const
{
    return t.Carteira() + u'/' + t.NossoNumero() + u'-' + CalcularDigitoVerificador(t);
}

// Brings the five ways of stating interest to one amount per day, counting a month as 30 days. A
// monthly rate of 3 on a title of 1000.00 gives 1000 * 3 / 100 / 30 = 1.00 a day. An exempt title
// gives 0.
double Bradesco::ValorMoraDiaria(const Titulo &t) const
{
    const double documento = t.ValorDocumento().toDouble();
    switch (t.CodigoMoraJuros) {
    case CodigoJuros::cjValorDia: return t.ValorMoraJuros;
    case CodigoJuros::cjTaxaMensal: return documento * t.ValorMoraJuros / 100.0 / 30.0;
    case CodigoJuros::cjValorMensal: return t.ValorMoraJuros / 30.0;
    case CodigoJuros::cjTaxaDiaria: return documento * t.ValorMoraJuros / 100.0;
    case CodigoJuros::cjIsento: break;
    }
    return 0;
}

// PercentualMulta holds an amount instead of a rate when MultaValorFixo is set, so it has to be
// converted: a fine of 20.00 on a title of 1000.00 gives 2.0. A title without a positive value
// gives 0, which avoids the division by zero.
double Bradesco::PercentualMultaRemessa(const Titulo &t) const
{
    if (!t.MultaValorFixo)
        return t.PercentualMulta;
    const double documento = t.ValorDocumento().toDouble();
    return documento > 0 ? t.PercentualMulta / documento * 100.0 : 0.0;
}

QString Bradesco::MontarRegistroTipo1CNAB400(const Titulo &t, const Remessa &r) const
{
    // Upper-casing is done before the invoice key is appended, so the key keeps the form it was
    // given. The key goes in only where the row accepts 444 positions, which is 400 plus the 44 of
    // the key; elsewhere it is left out even if the title has invoices.
    QString linha = maiusculasAscii(r.montar(RegistroDoDetalhe400(), ValoresDoDetalhe400(t, r), &t));
    // The access key of the first invoice follows the record, for the banks
    // whose row declares that longer detail.
    if (!t.ListaDadosNFe.isEmpty() && perfil().comprimentos400.contains(400 + 44))
        linha += t.ListaDadosNFe.first().ChaveNFe;
    return linha;
}

// Collects more names than one table needs: some values appear twice under different rules, such
// as the title's number with a fallback to the document number and the reverse. Pick the name by
// its rule when changing a table.
Valores Bradesco::ValoresDoDetalhe400(const Titulo &t, const Remessa &r) const
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    // One area of the record serves two purposes, and the guarantor wins over the message. His
    // form is 15 digits of document, two blanks and 43 characters of name, 60 in all. Without a
    // guarantor's document, the first message is used if there is one.
    QString avalistaOuMensagem;
    if (!s.Avalista.CNPJCPF.isEmpty())
        avalistaOuMensagem = zeros(digitos(s.Avalista.CNPJCPF), 15) + QStringLiteral("  ")
                             + brancos(s.Avalista.NomeAvalista, 43);
    else if (!t.Mensagem.isEmpty())
        avalistaOuMensagem = t.Mensagem.first();
    Valores v = valoresDoTitulo(t);
    // A discount date before 2000-01-01 is taken as no date, which also covers an unset one, since
    // an invalid QDate compares below any valid date. The fine's code is "2" as soon as there is a
    // fine, because a fixed amount has already been turned into a percentage.
    v.insert({
        {QStringLiteral("carteira"), comoNumero(t.Carteira().trimmed())},
        {QStringLiteral("agencia"), comoNumero(digitos(c.Agencia()))},
        {QStringLiteral("conta"), comoNumero(digitos(c.Conta()))},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito.trimmed(), u'0')},
        {QStringLiteral("seu_numero"), t.SeuNumero},
        {QStringLiteral("codigo_multa"), t.PercentualMulta > 0 ? QStringLiteral("2") : QStringLiteral("0")},
        {QStringLiteral("percentual_multa"), PercentualMultaRemessa(t)},
        {QStringLiteral("nosso_numero"), nn.numero},
        {QStringLiteral("nosso_numero_digito"), nn.digito},
        {QStringLiteral("desconto_dia"), QVariant::fromValue(t.ValorDescontoAntDia)},
        {QStringLiteral("distribuicao"), DefineCodigoDistribuicao(t)},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("instrucoes"), DefineInstrucaoProtestoBaixa(t)},
        {QStringLiteral("mora_dia"), ValorMoraDiaria(t)},
        {QStringLiteral("data_desconto"), t.DataDesconto >= QDate(2000, 1, 1) ? t.DataDesconto : QDate()},
        {QStringLiteral("tipo_inscricao_sacado"), DefineTipoInscricaoSacado(t)},
        {QStringLiteral("cnpj_sacado"), digitos(s.CNPJCPF)},
        {QStringLiteral("nome_sacado"), s.NomeSacado},
        {QStringLiteral("endereco_sacado"), s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento + u' ' + s.Bairro},
        {QStringLiteral("mensagem_sacado"), s.Mensagem},
        {QStringLiteral("cep_sacado"), digitos(s.CEP)},
        {QStringLiteral("avalista_ou_mensagem"), avalistaOuMensagem},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
        // What members of the model write in place of some of the above.
        {QStringLiteral("seu_numero_ou_documento"), t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero},
        {QStringLiteral("documento_ou_seu_numero"), t.NumeroDocumento.isEmpty() ? t.SeuNumero : t.NumeroDocumento},
        {QStringLiteral("valor_mora_juros"), t.ValorMoraJuros},
        {QStringLiteral("cnpj_avalista"), digitos(s.Avalista.CNPJCPF)},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("percentual_multa_informado"), t.PercentualMulta},
        {QStringLiteral("digito_conta_informado"), c.ContaDigito.trimmed()},
        {QStringLiteral("endereco_cidade_uf"), s.Logradouro + u' ' + s.Numero + u' ' + s.Bairro + u' ' + s.Cidade + u' ' + s.UF},
        {QStringLiteral("endereco_sem_bairro"), s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento},
        {QStringLiteral("bairro_sacado"), s.Bairro},
        {QStringLiteral("cidade_sacado"), s.Cidade},
        {QStringLiteral("uf_sacado"), s.UF},
        {QStringLiteral("primeira_mensagem"), t.Mensagem.value(0)},
        {QStringLiteral("operacao"), c.Operacao},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("data_desconto_definida"), DefineDataDesconto(t)},
        {QStringLiteral("tipo_inscricao_avalista"), DefineTipoInscricaoAvalista(t)},
    });
    // Called last, when the model's values are complete, so that a member can add the names its
    // own detail table reads.
    AcrescentarValoresDoDetalhe(v, t);
    return v;
}

// Builds the record for the messages after the first, or returns an empty string when there are
// none, which tells the caller to add nothing. The title's messages are changed for good, even on
// that early return.
QString Bradesco::MontaInstrucoesCNAB400(Titulo &t, int numeroRegistro, Remessa &r)
{
    QStringList linhas;
    for (const QString &linha : std::as_const(t.Mensagem))
        linhas.append(semAcentos(linha.toUpper()));
    // The messages go back into the title without accents and in upper case. The detail has to be
    // built before this call if it is to read them as they were typed.
    t.Mensagem = linhas;
    if (t.Mensagem.size() <= 1)
        return {};
    const Cedente &c = cedente();
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    Valores v{
        {QStringLiteral("data_desconto2"), t.DataDesconto2},
        {QStringLiteral("valor_desconto2"), QVariant::fromValue(t.ValorDesconto2)},
        {QStringLiteral("data_desconto3"), t.DataDesconto3},
        {QStringLiteral("valor_desconto3"), QVariant::fromValue(t.ValorDesconto3)},
        {QStringLiteral("carteira"), comoNumero(t.Carteira().trimmed())},
        {QStringLiteral("agencia"), comoNumero(digitos(c.Agencia()))},
        {QStringLiteral("conta"), comoNumero(digitos(c.Conta()))},
        {QStringLiteral("conta_digito"), c.ContaDigito},
        {QStringLiteral("nosso_numero"), nn.numero},
        {QStringLiteral("nosso_numero_digito"), nn.digito},
        {QStringLiteral("sequencia"), numeroRegistro + 1},
    };
    // The names start at 2 because the first message belongs to the detail: mensagem2 takes index
    // 1 and mensagem5 index 4. Missing messages become empty values, and a sixth one is not
    // written.
    for (int i = 2; i <= 5; ++i)
        v.insert(QStringLiteral("mensagem%1").arg(i), t.Mensagem.value(i - 1));
    return r.montar(QStringLiteral("mensagem"), v, &t);
}

// Writes one to three records for a title: the detail, the further messages and the guarantor's
// address. The detail must be added first, since the line count passed to MontaInstrucoesCNAB400
// has to include it.
void Bradesco::GerarRegistroTransacao400(Titulo &t, Remessa &r)
{
    r.adicionarDetalhe(MontarRegistroTipo1CNAB400(t, r), t);
    const QString mensagens = MontaInstrucoesCNAB400(t, int(r.linhas().size()), r);
    if (!mensagens.isEmpty())
        r.adicionarDetalhe(mensagens, t);
    // The guarantor's name decides on this record, while ValoresDoDetalhe400 goes by his document.
    // A guarantor with a document and no name therefore appears in the detail alone.
    const SacadoAvalista &a = t.sacado.Avalista;
    if (a.NomeAvalista.isEmpty())
        return;
    const Cedente &c = cedente();
    const NossoNumeroRemessa nn = DefineNossoNumeroDigitoRemessa(t);
    // The sequence is read here, after the message record has or has not been added, so the
    // numbering has no gap in either case.
    const Valores v{
        {QStringLiteral("endereco_avalista"), (a.Logradouro + u' ' + a.Numero + u' ' + a.Bairro).trimmed()},
        {QStringLiteral("cep_avalista"), digitos(a.CEP)},
        {QStringLiteral("cidade_avalista"), a.Cidade},
        {QStringLiteral("uf_avalista"), a.UF},
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), c.ContaDigito.left(1).rightJustified(1, u' ')},
        {QStringLiteral("nosso_numero"), nn.numero},
        {QStringLiteral("nosso_numero_digito"), nn.digito},
        {QStringLiteral("sequencia"), r.proximaSequencia()},
    };
    r.adicionarDetalhe(r.montar(QStringLiteral("avalista"), v, &t), t);
}

// A fine alone is enough to ask for the segment, and so is either of the later discounts. The
// first discount does not count.
bool Bradesco::TemSegmentoR(const Titulo &t) const
{
    return t.TipoDesconto2 != TipoDesconto::tdNaoConcederDesconto || t.TipoDesconto3 != TipoDesconto::tdNaoConcederDesconto
           || t.PercentualMulta > 0;
}

// Fills one set of values and uses it for the segments P, Q and, when TemSegmentoR asks for it, R.
// Names must therefore mean the same thing in the three tables.
void Bradesco::GerarRegistroTransacao240(Titulo &t, Remessa &r)
{
    const Cedente &c = cedente();
    const Sacado &s = t.sacado;
    const QString numero = t.NossoNumero();
    // Protest needs both a valid date and a positive number of days. If one is missing, code "3"
    // and 0 days are sent.
    const bool protesta = t.DataProtesto().isValid() && t.DiasDeProtesto() > 0;
    // Write-off counts only when its date is after the due date, so the days sent are positive:
    // due on 10 March and written off on 9 April gives 30. Otherwise the code is "2" with 0 days.
    const bool baixa = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
    // The type of a discount governs its date and amount. With tdNaoConcederDesconto, values left
    // over in the title are replaced by an empty date and zero.
    const bool temDesconto2 = t.TipoDesconto2 != TipoDesconto::tdNaoConcederDesconto;
    const bool temDesconto3 = t.TipoDesconto3 != TipoDesconto::tdNaoConcederDesconto;
    Valores v = valoresDoTitulo(t);
    // The own number is taken straight from the title here, not from
    // DefineNossoNumeroDigitoRemessa, so who issues the slip does not change it. Negative
    // interest, fines and discounts are sent as zero.
    v.insert({
        {QStringLiteral("agencia"), digitos(c.Agencia())},
        {QStringLiteral("digito_agencia"), primeiro(c.AgenciaDigito, u'0')},
        {QStringLiteral("conta"), c.Conta()},
        {QStringLiteral("digito_conta"), primeiro(c.ContaDigito, u'0')},
        {QStringLiteral("carteira"), t.Carteira()},
        {QStringLiteral("nosso_numero"), numero},
        {QStringLiteral("nosso_numero_digito"), numero.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(t)},
        {QStringLiteral("caracteristica"), DefineCaracteristicaTitulo(t)},
        {QStringLiteral("emissao"), DefineResponsavelEmissao()},
        {QStringLiteral("distribuicao"), DefineResponsavelEmissao()},
        {QStringLiteral("especie"), DefineEspecieDoc(t)},
        {QStringLiteral("aceite"), DefineAceite(t)},
        {QStringLiteral("codigo_mora"), DefineCodigoMoraJuros(t)},
        {QStringLiteral("data_mora"), DefineDataMoraJuros(t)},
        {QStringLiteral("valor_mora"), t.ValorMoraJuros > 0 ? t.ValorMoraJuros : 0.0},
        {QStringLiteral("codigo_desconto"), DefineCodigoDesconto(t)},
        {QStringLiteral("data_desconto"), DefineDataDesconto(t)},
        {QStringLiteral("valor_desconto"), QVariant::fromValue(t.ValorDesconto > Currency() ? t.ValorDesconto : Currency())},
        {QStringLiteral("seu_numero"), t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero},
        {QStringLiteral("codigo_protesto"), protesta ? DefineCodigoProtesto(t) : QStringLiteral("3")},
        {QStringLiteral("dias_protesto"), protesta ? t.DiasDeProtesto() : 0},
        {QStringLiteral("codigo_baixa"), baixa ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("dias_baixa"), baixa ? t.Vencimento().daysTo(t.DataBaixa) : 0},
        {QStringLiteral("tipo_inscricao_sacado"), s.pessoa == Pessoa::pJuridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("cnpj_avalista"), digitos(s.Avalista.CNPJCPF)},
        {QStringLiteral("nome_avalista"), s.Avalista.NomeAvalista},
        {QStringLiteral("codigo_desconto2"), TipoDescontoToString(t.TipoDesconto2)},
        {QStringLiteral("data_desconto2"), temDesconto2 ? t.DataDesconto2 : QDate()},
        {QStringLiteral("valor_desconto2"),
         QVariant::fromValue(temDesconto2 && t.ValorDesconto2 > Currency() ? t.ValorDesconto2 : Currency())},
        {QStringLiteral("codigo_desconto3"), TipoDescontoToString(t.TipoDesconto3)},
        {QStringLiteral("data_desconto3"), temDesconto3 ? t.DataDesconto3 : QDate()},
        {QStringLiteral("valor_desconto3"),
         QVariant::fromValue(temDesconto3 && t.ValorDesconto3 > Currency() ? t.ValorDesconto3 : Currency())},
        {QStringLiteral("codigo_multa"), DefineCodigoMulta(t)},
        {QStringLiteral("data_multa"), DefineDataMulta(t)},
        {QStringLiteral("percentual_multa"), t.PercentualMulta > 0 ? t.PercentualMulta : 0.0},
    });
    inserirSacado(v, s, s.Logradouro + u' ' + s.Numero + u' ' + s.Complemento + u' ' + s.Bairro, digitos(s.CEP));
    AcrescentarValoresDoDetalhe(v, t);
    QStringList segmentos{QStringLiteral("p"), QStringLiteral("q")};
    if (TemSegmentoR(t))
        segmentos.append(QStringLiteral("r"));
    for (const QString &segmento : segmentos) {
        // The sequence is replaced before each segment is built and counts the details already
        // added. With four in place, P takes 5 and Q takes 6, so building them all before adding
        // would repeat a number.
        v.insert(QStringLiteral("sequencia"), r.registrosDeDetalhe() + 1);
        r.adicionarDetalhe(r.montar(segmento, v, &t), t);
    }
}

} // namespace vx::boleto
