// Squadron and pilot records.
