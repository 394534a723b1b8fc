#pragma once

#include "finance/pix/PixUtil.h"

#include <QMap>
#include <QString>

namespace vx::pix {

// One element: ID, length and value ("5802BR"). Lengths count the value's
// UTF-8 bytes, as every reader of the code does.
class TVIVoTLV
{
public:
    quint8 T = 0;
    const QString &V() const { return m_v; }
    // Keeps the first 99 bytes (whole characters only).
    void setV(const QString &v);
    int L() const { return int(m_v.toUtf8().size()); }
    QString AsString() const;
    // "String TLV inválida" (and the element cleared) when the length digits
    // do not match the value.
    void setAsString(const QString &texto);
    void Clear();
    void Assign(const TVIVoTLV &outro) { T = outro.T, m_v = outro.m_v; }

private:
    QString m_v;
};

// Elements keyed by their two-digit ID, written in the order of the IDs.
class TVIVoEMVList
{
public:
    virtual ~TVIVoEMVList() = default;
    // Empty when absent. "O ID máximo para EMV é 99" from 100 up.
    QString GetValueID(int id) const;
    // An empty value removes the element; "O tamanho máximo para conteúdo
    // EMV é 99" for a value of 100 bytes or more in UTF-8.
    void SetValueID(int id, const QString &valor);
    bool temElementos() const { return !m_itens.isEmpty(); }
    void limpar() { m_itens.clear(); }
    virtual QString AsString();
    // Clears the list, then reads the elements; "String EMV inválida" when
    // an ID or a length is not two digits (a length from 1 to 99 bytes) or
    // a length ends inside a character.
    virtual void setAsString(const QString &texto);
    const QMap<QString, QString> &itens() const { return m_itens; }

protected:
    // Reads the elements over those already held.
    void lerElementos(const QString &texto);
    static QString chave(int id);

private:
    QMap<QString, QString> m_itens;
};

// The PIX payload: the top-level elements and the four templates (26
// merchant account, 27 other merchant account, 62 additional data, 80
// unreserved), closed by the CRC. Soft errors (a bad key, ISPB or TxId, a
// required field missing) raise unless IgnoreErrors; the limits of the
// format always raise.
class TVIVoBRCode : public TVIVoEMVList
{
public:
    TVIVoBRCode();
    bool IgnoreErrors = false;

    void Clear();
    void Assign(const TVIVoBRCode &outro);
    // The payload with its CRC (the templates and the CRC are written into
    // the elements on the way).
    QString AsString() override;
    // Reads a payload over the defaults; the CRC is not verified.
    void setAsString(const QString &texto) override;

    int PayloadFormatIndicator() const { return numero(0); }
    void setPayloadFormatIndicator(int v);
    int PointOfInformationMethod() const { return numero(1); }
    void setPointOfInformationMethod(int v);
    QString MerchantAccountInformationCards() const { return GetValueID(14); }
    void setMerchantAccountInformationCards(const QString &v) { SetValueID(14, v.left(14)); }
    int MerchantCategoryCode() const { return numero(52); }
    // 0 or 100 to 9999, else "MCC fora da Faixa, 0100-9999".
    void setMerchantCategoryCode(int v);
    int TransactionCurrency() const { return numero(53); }
    void setTransactionCurrency(int v);
    Currency TransactionAmount() const;
    // 0 removes the element; an amount below 0 or under one cent is refused.
    void setTransactionAmount(Currency v);
    QString CountryCode() const { return GetValueID(58); }
    void setCountryCode(const QString &v);
    QString MerchantName() const { return GetValueID(59); }
    // Trimmed, cut to 25 and made plain.
    void setMerchantName(const QString &v);
    QString MerchantCity() const { return GetValueID(60); }
    // Trimmed, cut to 15 and made plain.
    void setMerchantCity(const QString &v);
    QString PostalCode() const { return GetValueID(61); }
    void setPostalCode(const QString &v);
    QString TxId() const { return m_dadosAdicionais.GetValueID(5); }
    // Empty or "***" keep "***"; anything else passes the class's TxId rule.
    void setTxId(const QString &v);
    QString CRC16() const { return GetValueID(63); }
    void setCRC16(const QString &v);

    TVIVoEMVList &MerchantAccountInformation() { return m_contaDoRecebedor; }
    const TVIVoEMVList &MerchantAccountInformation() const { return m_contaDoRecebedor; }
    TVIVoEMVList &OtherMerchantAccountInformation() { return m_outraConta; }
    TVIVoEMVList &AdditionalDataField() { return m_dadosAdicionais; }
    TVIVoEMVList &UnreservedTemplates() { return m_naoReservados; }

protected:
    // The class's TxId rule: an error text, or empty.
    virtual QString VerificarTxIdDaClasse(const QString &txId) const;
    virtual void AddDefaultValues();
    // The fields this class requires before the common ones.
    virtual void VerificarObrigatorios() {}
    // Raises the message unless IgnoreErrors; an empty message is no error.
    void ErroSuave(const QString &mensagem) const;
    void Obrigatorio(bool presente, const QString &campo) const;
    int numero(int id) const;

private:
    TVIVoEMVList m_contaDoRecebedor, m_outraConta, m_dadosAdicionais, m_naoReservados;
};

// The static code: a PIX key with an optional amount. TxId of up to 25
// letters and digits.
class TVIVoPIXQRCodeEstatico : public TVIVoBRCode
{
public:
    TVIVoPIXQRCodeEstatico();
    QString PixKey() const { return contaDoRecebedor(1); }
    void setPixKey(const QString &v);
    TVIVoPIXTipoChave PixKeyType() const { return DetectarTipoChavePIX(PixKey()); }
    QString AdditionalInfo() const { return contaDoRecebedor(2); }
    // Trimmed, line breaks and other controls to blanks; accents stay.
    void setAdditionalInfo(const QString &v);
    int pss() const { return contaDoRecebedor(3).toInt(); }
    // Above 0: eight digits, checked as an ISPB code; 0 or below removes it.
    void setPss(int v);

protected:
    QString VerificarTxIdDaClasse(const QString &txId) const override;
    void VerificarObrigatorios() override;

private:
    QString contaDoRecebedor(int id) const;
};

// The dynamic code: the location of a charge. TxId of 26 to 35 letters and digits.
class TVIVoPIXQRCodeDinamico : public TVIVoBRCode
{
public:
    TVIVoPIXQRCodeDinamico();
    QString URL() const;
    // Trimmed; a leading "https://" is removed.
    void setURL(const QString &v);

protected:
    QString VerificarTxIdDaClasse(const QString &txId) const override;
    void AddDefaultValues() override;
    void VerificarObrigatorios() override;
};

} // namespace vx::pix
