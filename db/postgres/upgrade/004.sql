-- Schema version 4: one opening row per account, backed by a key, and the
-- fingerprint of the voucher each user's lines were loaded from. The key and
-- the table may be there already (a year whose version was lost).
-- An account that already has several opening rows keeps the first, which
-- takes the account's opening total (one side, as end-year writes it); the
-- others go.
UPDATE tblPartyBalance SET PartyBalance = (
        SELECT SUM(o.PartyDR) - SUM(o.PartyCR) FROM tblPartyBalance o
        WHERE o.PartyCode = tblPartyBalance.PartyCode
          AND o.VoucherType = 'JV' AND o.VoucherNo = 0 AND o.PartyDesc = 'OPENING BALANCE')
    WHERE SrNo IN (
        SELECT MIN(SrNo) FROM tblPartyBalance
        WHERE VoucherType = 'JV' AND VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE'
        GROUP BY PartyCode HAVING COUNT(*) > 1);
UPDATE tblPartyBalance SET
        PartyDR = CASE WHEN PartyBalance < 0 THEN 0 ELSE PartyBalance END,
        PartyCR = CASE WHEN PartyBalance < 0 THEN -PartyBalance ELSE 0 END
    WHERE SrNo IN (
        SELECT MIN(SrNo) FROM tblPartyBalance
        WHERE VoucherType = 'JV' AND VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE'
        GROUP BY PartyCode HAVING COUNT(*) > 1);
DELETE FROM tblPartyBalance
    WHERE VoucherType = 'JV' AND VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE'
      AND SrNo NOT IN (
        SELECT MIN(SrNo) FROM tblPartyBalance
        WHERE VoucherType = 'JV' AND VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE'
        GROUP BY PartyCode);
CREATE UNIQUE INDEX IF NOT EXISTS uxPartyBalanceOpening ON tblPartyBalance (PartyCode) WHERE VoucherType = 'JV' AND VoucherNo = 0 AND PartyDesc = 'OPENING BALANCE';
CREATE TABLE IF NOT EXISTS tblVoucherLoaded (
    UserName text COLLATE "C" NOT NULL PRIMARY KEY,
    Fingerprint text COLLATE "C" NOT NULL
);
