#!/usr/bin/env python3
"""Reads a golden order payload with Python's json module and checks it
against the payload's layout written out here: the keys of "venda" and of
each element of "itens" in their order, numbers as JSON numbers, texts as
strings, date-times as ISO 8601 with milliseconds and "Z", plain ASCII;
then the values listed in esperado.json."""
import json
import re
import sys

VENDA = [('aUTOCOD_V', 'n'), ('nRVEN_V', 'n'), ('cDEMP_V', 'n'), ('eMISVEN_V', 'd'), ('cDCLI_V', 'n'),
 ('cDFPG_V', 'n'), ('tXFIN_V', 'n'), ('rESTRINGE_V', 't'), ('cDVEN_V', 'n'), ('nRPEDCLI_V', 't'),
 ('pRIOR_V', 'n'), ('pRZENT_V', 'd'), ('tPENT', 't'), ('cDMID', 'n'), ('tOTPRO_V', 'n'), ('oBSVEN_V', 't'),
 ('pDESC_V', 'n'), ('vDESC_V', 'n'), ('tOTVEN_V', 'n'), ('tPVEN_V', 't'), ('nRNFVEN_V', 't'),
 ('eMISNF_V', 'd'), ('cDCFOP', 'n'), ('bCALC_C', 'n'), ('vLICMS_V', 'n'), ('cDTRSP_V', 't'), ('tPFRE', 't'),
 ('vLFRETE_V', 'n'), ('nRVOLUM_V', 'n'), ('pESOVOL_V', 'n'), ('dTSAINF_V', 'd'), ('hRSAINF_V', 't'),
 ('sTATUS_V', 't'), ('dTSTAT_V', 'd'), ('dTCANCNF_V', 'd'), ('cODUSU_V', 't'), ('cODSEP_V', 'n'),
 ('hORSEP_V', 't'), ('cODCONF_V', 'n'), ('hORCONF_V', 't'), ('cODCX', 'n'), ('qTDIMPRES', 'n'),
 ('cOMCLI_V', 'n'), ('pEDNUM', 'n'), ('tOTNF_V', 'n'), ('cOMVEN_V', 'n'), ('nRROM_V', 'n'), ('cDTPG_V', 'n'),
 ('dTBAIROM', 'd'), ('vLPGCOMC', 'n'), ('tROCREQ', 't'), ('mOTIVOCANC', 't'), ('uSUENT', 't'),
 ('dESCONTOCX', 'n'), ('uSUAUTDESC', 't'), ('gERAUTDESC', 't'), ('dESCAUTGER', 't'), ('cONF_SEPA', 'n'),
 ('dTEFETIV', 'd'), ('cODTAB', 'n'), ('nEWNRVEN', 'n'), ('hOSTNAME', 't'), ('iP', 't'), ('sERIEECF', 't'),
 ('oBSENT', 't'), ('jACONF', 't'), ('cDOBRA', 't'), ('eMPCLI', 'n'), ('eMPNEWVEN', 'n'), ('eMPROM', 'n'),
 ('cQVEN', 'n'), ('mARGEM', 'n'), ('fRETETRANSP', 't'), ('tIPOTRANSPORTE', 't'), ('lOCALENTREGATRANSP', 't'),
 ('cODCONSIG', 'n'), ('fRETECONSIG', 't'), ('tIPOTRANSPORTECONSIG', 't'), ('lOCALENTREGACONSIG', 't'),
 ('dESCICMS_V', 'n'), ('dESCPIS_V', 'n'), ('dESCCOFINS_V', 'n'), ('dESCIPI_V', 'n'), ('pDESCICMS_V', 'n'),
 ('pDESCPIS_V', 'n'), ('pDESCCOFINS_V', 'n'), ('pDESCIPI_V', 'n'), ('hORAVEN_V', 't'), ('lR', 'n'),
 ('zONA', 't'), ('sTPROD', 't'), ('eXPSN', 't'), ('rETSN', 't'), ('dATARET', 'd'), ('nRVENEXT', 'n'),
 ('nRRECEITA', 'n'), ('vLR_ENTRADA', 'n'), ('vENROTA_V', 'n'), ('nOMEIDCX', 't'), ('eMPVENEXT', 'n'),
 ('cDCLIEXT', 'n'), ('iNDICPOR', 'n'), ('dATACANC', 'd'), ('vLR_ACRESC', 'n'), ('aVALATD', 'n'),
 ('pEDAUTSN', 't'), ('pEDORGTR', 'n'), ('oBSLONGPED', 't'), ('uSERREST', 't'), ('aUTOCODEXT', 'n'),
 ('iDSESSION', 'n'), ('tPENTVEN', 't'), ('eNVIADO', 't'), ('vLRPGDINH', 'n'), ('vLRTROCO', 'n'),
 ('nRCOMAN', 't'), ('cPFNFC', 't'), ('cODCOMAN', 'n'), ('ficha', 'n')]
ITENS = [('rEGISTRO', 'n'), ('eMPVEN', 'n'), ('nRVEN_IV', 'n'), ('cDEMP_IV', 'n'), ('cDITEM_IV', 'n'),
 ('dEITEM_IV', 't'), ('uNDITEM_IV', 't'), ('mARCA_IV', 't'), ('lOCEST_IV', 'n'), ('eMBITEM_IV', 'n'),
 ('cDGRU_IV', 'n'), ('cOMGRU_IV', 'n'), ('pRECMIN_IV', 'n'), ('pRECVEN_IV', 'n'), ('pRECPRA_IV', 'n'),
 ('qTDESOL_IV', 'n'), ('qTDEATE_IV', 'n'), ('qTDEENT_IV', 'n'), ('pERDES_IV', 'n'), ('cODCST_IV', 't'),
 ('eMISVEN_IV', 'd'), ('sTATUS_IV', 't'), ('cDVEN_IV', 'n'), ('pESOBR_IV', 'n'), ('pENDENTE', 't'),
 ('eNTIMED_SN', 't'), ('eNTREGAR', 't'), ('eNTREGUE', 't'), ('cONFERENTE', 't'), ('oBS', 't'),
 ('nFTRANSF', 't'), ('cOFERENTE', 't'), ('cOMPRA_IV', 'n'), ('cUSTO_IV', 'n'), ('eMPITEM', 'n'),
 ('pRECOPIG', 'n'), ('qTDEPEND', 'n'), ('pRECOPROMO', 'n'), ('dESCICMS_IV', 'n'), ('dESCPIS_IV', 'n'),
 ('dESCCOFINS_IV', 'n'), ('dESCIPI_IV', 'n'), ('cUSTOP', 'n'), ('tRIBFED', 'n'), ('pISCOFINS', 'n'),
 ('iCMS', 'n'), ('lR', 'n'), ('oBS2', 't'), ('nUMSERIE', 't'), ('cUSTO_L', 'n'), ('iCMSNTF', 'n'),
 ('cREDICMS', 'n'), ('mP', 't'), ('tEMFORM', 't'), ('fINPROD', 't'), ('eXPSN', 't'), ('iTEMTRANSF', 't'),
 ('lISPRES', 'n'), ('eMPLIS', 'n'), ('nRLISTA', 'n'), ('eMPLISTA', 'n'), ('sT', 't'), ('cOMISSAO', 'n'),
 ('tPCOM', 't'), ('vM', 't'), ('sERVICOSN_IV', 't'), ('nRVENEXTIV', 'n'), ('uSERRESTIV', 't'),
 ('rEGISTROEXT', 'n'), ('pICMS_IV', 'n'), ('rEST_ICMS_IV', 'n'), ('aUTOCOD_V', 'n'), ('vDesc_iv', 'n')]
DATA = re.compile(r"^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$")


def check(obj, layout, where):
    keys = list(obj.keys())
    assert keys == [k for k, _ in layout], "%s: keys %s" % (where, keys)
    for k, kind in layout:
        v = obj[k]
        if kind == "n":
            assert isinstance(v, (int, float)) and not isinstance(v, bool), "%s.%s: %r" % (where, k, v)
        elif kind == "t":
            assert isinstance(v, str), "%s.%s: %r" % (where, k, v)
        else:
            assert isinstance(v, str) and DATA.match(v), "%s.%s: %r" % (where, k, v)


def main(path, expected_path):
    raw = open(path, "rb").read()
    raw.decode("ascii")  # plain ASCII or this raises
    payload = json.loads(raw, object_pairs_hook=lambda pairs: dict(pairs))
    assert list(payload.keys()) == ["venda", "itens"]
    check(payload["venda"], VENDA, "venda")
    for i, item in enumerate(payload["itens"]):
        check(item, ITENS, "itens[%d]" % i)
    expected = json.load(open(expected_path, encoding="utf-8"))
    assert len(payload["itens"]) == expected["itens"]
    for path_, value in expected["valores"]:
        node = payload
        for part in path_:
            node = node[part]
        assert node == value, "%s: %r, expected %r" % (path_, node, value)
    print("payload checked: %d items" % len(payload["itens"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
