#pragma once

#include "boleto/engine/Tipos.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx::boleto {

class Boleto;

// The guarantor of a payer.
struct SacadoAvalista
{
    Pessoa pessoa = Pessoa::pFisica;
    QString NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone,
        InscricaoNr;
};

// The customer who pays one title. Plain fields: a bank writer may read
// them as they are.
struct Sacado
{
    Pessoa pessoa = Pessoa::pFisica;
    QString NomeSacado, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP, Email, Fone, Mensagem;
    SacadoAvalista Avalista;
};

struct DadosNFe
{
    QString NumNFe;
    Currency ValorNFe;
    QDate EmissaoNFe;
    QString ChaveNFe;
};

struct PIXQRCode
{
    QString emv, url, txId;
};

struct Ocorrencia
{
    TipoOcorrencia Tipo = TipoOcorrencia::toRemessaRegistrar;
    ComplementoOcorrenciaOutrosDados ComplementoOutrosDados = ComplementoOcorrenciaOutrosDados::TCompDesconto;
};

// One receivable that a bank is asked to collect. The setters that consult
// the bank (own number, wallet, codes) read the bank chosen in the owning
// component at the moment of assignment; the protest and negativation
// pairs stay consistent with the due date in the order they are given.
//
// A title is a value: the remittance writers take copies, so what a bank
// rewrites while writing (species, messages, codes) never reaches the
// caller's titles.
class Titulo
{
public:
    explicit Titulo(const Boleto &boleto);

    const Boleto &componente() const { return *m_boleto; }
    // "documento 123", or the title's position when it has no document number.
    QString identificacao() const;

    // Plain fields.
    QString LocalPagamento, NumeroDocumento, EspecieDoc = QStringLiteral("DM"), NossoNumeroCorrespondente, UsoBanco,
        EspecieMod, Instrucao1, Instrucao2, Instrucao3, Instrucao4, Instrucao5, SeuNumero, ArquivoLogoEmp,
        Competencia, HoraBaixa, Referencia, Versao, TextoLivre, CodigoLiquidacao, CodigoLiquidacaoDescricao,
        OrgaoNegativador;
    QDate DataDocumento, DataRegistro, DataOcorrencia, DataCredito, DataAbatimento, DataDesconto, DataDesconto2,
        DataDesconto3, DataMoraJuros, DataMulta, DataBaixa, DataLimitePagto;
    QDateTime DataProcessamento;
    Currency ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorDesconto2, ValorDesconto3, ValorIOF,
        ValorOutrasDespesas, ValorOutrosCreditos, ValorRecebido, ValorPago, ValorDescontoAntDia, ValorMinPagamento,
        ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;
    double ValorMoraJuros = 0;
    double PercentualMulta = 0;
    int QtdePagamentoParcial = 0, QtdeParcelas = 0;
    bool Verso = false, MultaValorFixo = false;
    AceiteTitulo Aceite = AceiteTitulo::atNao;
    CarteiraEnvio carteiraEnvio = CarteiraEnvio::tceCedente;
    CaracTitulo caracTitulo = CaracTitulo::tcSimples;
    CodigoDesconto codigoDesconto = CodigoDesconto::cdSemDesconto;
    CodigoJuros CodigoMoraJuros = CodigoJuros::cjValorDia;
    CodigoMulta codigoMulta = CodigoMulta::cmValorFixo;
    CodigoNegativacao codigoNegativacao = CodigoNegativacao::cnNenhum;
    TipoDesconto tipoDesconto = TipoDesconto::tdNaoConcederDesconto;
    TipoDesconto TipoDesconto2 = TipoDesconto::tdNaoConcederDesconto;
    TipoDesconto TipoDesconto3 = TipoDesconto::tdNaoConcederDesconto;
    TipoImpressao tipoImpressao = TipoImpressao::tipNormal;
    TipoPagamento tipoPagamento = TipoPagamento::tpAceita_Qualquer_Valor;
    Ocorrencia OcorrenciaOriginal;
    Sacado sacado;
    QList<DadosNFe> ListaDadosNFe;
    PIXQRCode QrCode;
    QStringList Mensagem, Informativo, Instrucoes, Detalhamento;

    // Digits only, right-aligned and zero-filled to the bank's size for this
    // wallet and agreement; a longer number is refused. Reading asks the
    // bank again, so a bank that refuses the wallet refuses the read.
    QString NossoNumero() const;
    void setNossoNumero(const QString &valor);
    // A whole number above 0 is zero-filled to the bank's wallet size.
    QString Carteira() const { return m_carteira; }
    void setCarteira(const QString &valor);
    // Must be one of the bank's accepted codes.
    QString CodigoMora() const { return m_codigoMora; }
    void setCodigoMora(const QString &valor);
    // One of the bank's accepted codes, or any 3-character code when the bank issues.
    QString CodigoGeracao() const { return m_codigoGeracao; }
    void setCodigoGeracao(const QString &valor);
    // Rounded to cents by ABNT NBR 5891.
    Currency ValorDocumento() const { return m_valorDocumento; }
    void setValorDocumento(Currency valor);

    QDate Vencimento() const { return m_vencimento; }
    void setVencimento(const QDate &data);

    QDate DataProtesto() const { return m_protesto.data; }
    int DiasDeProtesto() const { return m_protesto.dias; }
    TipoDiasIntrucao TipoDiasProtesto() const { return m_protesto.tipo; }
    void setDataProtesto(const QDate &data) { definirData(m_protesto, data); }
    void setDiasDeProtesto(int dias) { definirDias(m_protesto, dias); }
    void setTipoDiasProtesto(TipoDiasIntrucao tipo) { definirTipo(m_protesto, tipo); }

    QDate DataNegativacao() const { return m_negativacao.data; }
    int DiasDeNegativacao() const { return m_negativacao.dias; }
    TipoDiasIntrucao TipoDiasNegativacao() const { return m_negativacao.tipo; }
    void setDataNegativacao(const QDate &data) { definirData(m_negativacao, data); }
    void setDiasDeNegativacao(int dias) { definirDias(m_negativacao, dias); }
    void setTipoDiasNegativacao(TipoDiasIntrucao tipo) { definirTipo(m_negativacao, tipo); }

    // Refused with a carnê layout when the instalment passes the total.
    int Parcela() const { return m_parcela; }
    void setParcela(int valor);
    int TotalParcelas() const { return m_totalParcelas; }
    void setTotalParcelas(int valor);

private:
    struct Prazo
    {
        QDate data;
        int dias = 0;
        TipoDiasIntrucao tipo = TipoDiasIntrucao::diCorridos;
        bool dataDada = false; // the date was given (else the count was)
    };
    void definirData(Prazo &prazo, const QDate &data);
    void definirDias(Prazo &prazo, int dias);
    void definirTipo(Prazo &prazo, TipoDiasIntrucao tipo);
    void sincronizar(Prazo &prazo);
    int tamanhoMaximoNossoNumero(const QString &nossoNumero) const;

    friend class Boleto;
    const Boleto *m_boleto;
    int m_numeroNaLista = 0; // from 1; kept by the writers' copies
    QString m_nossoNumero, m_carteira, m_codigoMora, m_codigoGeracao = QStringLiteral("2");
    Currency m_valorDocumento;
    QDate m_vencimento;
    Prazo m_protesto, m_negativacao;
    int m_parcela = 0, m_totalParcelas = 0;
};

// Working days are Monday to Friday; there is no holiday calendar.
namespace DiasUteis {
// Saturday and Sunday move to the following Monday.
QDate proximoDiaUtil(const QDate &data);
// Working days d with inicio < d <= fim.
int entre(const QDate &inicio, const QDate &fim);
// `dias` steps of one day from `inicio`, each landing on a working day.
QDate somar(const QDate &inicio, int dias);
} // namespace DiasUteis

} // namespace vx::boleto
