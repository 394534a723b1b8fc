/*
 * Guards the fields of one title that depend on the bank, the due date or the carnê layout. The
 * bank setters ask the linked Boleto at the moment of assignment and do not revisit values stored
 * earlier, so the wallet and the agreement must be in place before the own number, whose size
 * depends on both. Protest and negativation share one deadline logic: each setter records which of
 * date and count is the source, and sincronizar derives the other from the due date.
 */
#include "boleto/engine/Titulo.h"

#include "boleto/engine/Boleto.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

namespace vx::boleto {

namespace DiasUteis {

namespace {
// Qt numbers Monday 1 to Sunday 7 and gives 0 for an invalid date, which therefore passes as a
// working day.
bool util(const QDate &d)
{
    return d.dayOfWeek() <= 5;
}
} // namespace

// An invalid date comes back unchanged, which lets definirData clear a deadline through this path.
QDate proximoDiaUtil(const QDate &data)
{
    QDate d = data;
    while (d.isValid() && !util(d))
        d = d.addDays(1);
    return d;
}

// The start day is not counted: from a Friday to the next Tuesday gives 2, Monday and Tuesday. An
// end on or before the start gives 0. Both dates must be valid; sincronizar checks that before
// calling.
int entre(const QDate &inicio, const QDate &fim)
{
    int n = 0;
    for (QDate d = inicio.addDays(1); d <= fim; d = d.addDays(1))
        if (util(d))
            ++n;
    return n;
}

// From a Friday, 1 step gives Monday and 3 steps give Wednesday. With 0 steps the start is
// returned as it is, even on a weekend.
QDate somar(const QDate &inicio, int dias)
{
    QDate d = inicio;
    for (int i = 0; i < dias; ++i)
        d = proximoDiaUtil(d.addDays(1));
    return d;
}

} // namespace DiasUteis

// Copies the defaults once, so later changes to the cedente do not reach this title. Only the
// address of the boleto is kept, so the boleto must outlive the title and its copies.
Titulo::Titulo(const Boleto &boleto)
    : m_boleto(&boleto)
{
    LocalPagamento = boleto.LocalPagamento();
    DataProcessamento = boleto.relogio().now();
    caracTitulo = boleto.cedente().caracTitulo;
    carteiraEnvio = boleto.cedente().responEmissao == ResponEmissao::tbCliEmite ? CarteiraEnvio::tceCedente
                                                                                 : CarteiraEnvio::tceBanco;
}

QString Titulo::identificacao() const
{
    if (!NumeroDocumento.trimmed().isEmpty())
        return QStringLiteral("título de documento %1").arg(NumeroDocumento.trimmed());
    if (!SeuNumero.trimmed().isEmpty())
        return QStringLiteral("título de número %1").arg(SeuNumero.trimmed());
    // The position is 0 until the title has been numbered.
    return QStringLiteral("título %1 da lista").arg(m_numeroNaLista);
}

int Titulo::tamanhoMaximoNossoNumero(const QString &nossoNumero) const
{
    return m_boleto->banco().CalcularTamMaximoNossoNumero(m_carteira, nossoNumero, m_boleto->cedente().Convenio);
}

QString Titulo::NossoNumero() const
{
    // Called only for its possible refusal; the size is dropped and the stored digits are not
    // padded again.
    tamanhoMaximoNossoNumero(m_nossoNumero);
    return m_nossoNumero;
}

void Titulo::setNossoNumero(const QString &valor)
{
    const QString digitos = Texto::digitos(valor);
    const int tamanho = tamanhoMaximoNossoNumero(digitos);
    if (digitos.size() > tamanho)
        throw Error(QStringLiteral("Tamanho Máximo do Nosso Número é: %1").arg(tamanho));
    // With a size of 8, "12-3" is stored as "00000123", and text without digits as eight zeros.
    m_nossoNumero = digitos.rightJustified(tamanho, u'0');
}

void Titulo::setCarteira(const QString &valor)
{
    if (valor == m_carteira)
        return;
    QString carteira = valor;
    bool ok = false;
    const qint64 numero = valor.trimmed().toLongLong(&ok);
    const int tamanho = m_boleto->banco().perfil().TamanhoCarteira;
    // Wallets that are not numbers, and zero, skip the size check and are stored exactly as given.
    if (ok && numero > 0) {
        // Cut, a longer wallet would name another one on the barcode.
        if (tamanho > 0 && QString::number(numero).size() > tamanho)
            throw Error(QStringLiteral("No %1, a carteira %2 tem mais dígitos que os %3 do campo do banco %4: "
                                       "corrija a conta de cobrança; nenhum boleto foi emitido.")
                            .arg(identificacao(), valor.trimmed())
                            .arg(tamanho)
                            .arg(m_boleto->banco().Nome()));
        // Goes through the number, so blanks and surplus zeros vanish before padding: with a size
        // of 3, " 9 " and "0009" both become "009".
        carteira = QString::number(numero).rightJustified(tamanho, u'0').left(tamanho);
    }
    m_carteira = carteira;
}

void Titulo::setCodigoMora(const QString &valor)
{
    // An unchanged value returns before the bank is asked, so assigning an empty code to a fresh
    // title is accepted.
    if (valor == m_codigoMora)
        return;
    if (!m_boleto->banco().perfil().CodigosMoraAceitos.contains(valor))
        throw Error(QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
    m_codigoMora = valor;
}

void Titulo::setCodigoGeracao(const QString &valor)
{
    if (valor == m_codigoGeracao)
        return;
    const bool bancoEmite = m_boleto->cedente().responEmissao == ResponEmissao::tbBancoEmite;
    if (!(valor.size() == 3 && bancoEmite) && !m_boleto->banco().perfil().CodigosGeracaoAceitos.contains(valor))
        throw Error(QStringLiteral("Código de Geração Inválido!"));
    m_codigoGeracao = valor;
}

void Titulo::setValorDocumento(Currency valor)
{
    m_valorDocumento = ArredondaABNT(valor);
}

void Titulo::setVencimento(const QDate &data)
{
    if (data == m_vencimento)
        return;
    m_vencimento = data;
    // The due date must be stored first, since both deadlines are recomputed from it. A given date
    // stays and its count changes; a given count stays and its date moves.
    sincronizar(m_protesto);
    sincronizar(m_negativacao);
}

void Titulo::definirData(Prazo &prazo, const QDate &data)
{
    if (data == prazo.data)
        return;
    prazo.data = prazo.tipo == TipoDiasIntrucao::diUteis ? DiasUteis::proximoDiaUtil(data) : data;
    // Clearing the count lets an invalid date empty the whole deadline; otherwise sincronizar
    // would rebuild a date from the old count.
    prazo.dias = 0;
    prazo.dataDada = prazo.data.isValid();
    sincronizar(prazo);
}

void Titulo::definirDias(Prazo &prazo, int dias)
{
    if (dias == prazo.dias)
        return;
    prazo.dias = dias;
    // The old date is dropped so that a count given before the due date leaves no stale date
    // behind.
    prazo.data = QDate();
    prazo.dataDada = false;
    sincronizar(prazo);
}

void Titulo::definirTipo(Prazo &prazo, TipoDiasIntrucao tipo)
{
    if (tipo == prazo.tipo)
        return;
    prazo.tipo = tipo;
    // A positive count outlives the change of unit and becomes the source. Due on a Friday with 3
    // calendar days, the date is Monday; switched to working days, it becomes Wednesday. Without a
    // count, a given date is kept.
    if (prazo.dias > 0) {
        prazo.data = QDate();
        prazo.dataDada = false;
    }
    sincronizar(prazo);
}

// Whichever of date and count was given last is the source; a new due date
// re-derives the other one from it.
void Titulo::sincronizar(Prazo &prazo)
{
    // Until a due date exists, only the given half of the pair is held; setVencimento fills in the
    // other.
    if (!m_vencimento.isValid())
        return;
    if (prazo.data.isValid() && prazo.dataDada) {
        prazo.dias = prazo.tipo == TipoDiasIntrucao::diUteis ? DiasUteis::entre(m_vencimento, prazo.data)
                                                             : int(qAbs(m_vencimento.daysTo(prazo.data)));
    } else if (prazo.dias > 0) {
        // dataDada stays false, so the next due date moves this derived date again instead of
        // treating it as given.
        prazo.data = prazo.tipo == TipoDiasIntrucao::diUteis ? DiasUteis::somar(m_vencimento, prazo.dias)
                                                             : m_vencimento.addDays(prazo.dias);
    }
}

void Titulo::setParcela(int valor)
{
    // With a carnê the total must be set first: while it is still 0, instalment 1 is refused. An
    // instalment equal to the total is accepted, and without a linked printing component nothing
    // is checked.
    if (m_boleto->impressao && m_boleto->impressao->layoutCarne() && m_totalParcelas < valor)
        throw Error(QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    m_parcela = valor;
}

void Titulo::setTotalParcelas(int valor)
{
    // To shrink a carnê, lower the instalment before the total: at instalment 5, a total of 4 is
    // refused.
    if (m_boleto->impressao && m_boleto->impressao->layoutCarne() && valor < m_parcela)
        throw Error(QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    m_totalParcelas = valor;
}

} // namespace vx::boleto
